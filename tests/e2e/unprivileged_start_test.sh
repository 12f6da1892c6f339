#!/usr/bin/env bash
# Both programs start and work for an ordinary user, from a folder whose path holds blanks and
# accented letters: with a home of their own, with a read-only home, and with neither HOME nor
# XDG_CACHE_HOME set. Where no cache folder can be made the launcher goes on without its budget
# file and the simulation uses its default crystal; neither writes anything on its terminal.
# Run as root, the programs run as nobody; otherwise as the calling user.
#   unprivileged_start_test.sh BUILD_DIR
build=${1:?usage: $0 BUILD_DIR}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=e2e_lib.sh
source "$here/e2e_lib.sh"

e2e_need_program "$build/Velmora3"
[ -x "$build/Arxius_velmora/Tarnik" ] || abort "no Tarnik in $build/Arxius_velmora"
e2e_start 1024x768 "$build/e2e-artifacts/unprivileged_start"

if [ "$(id -u)" -eq 0 ]; then
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    owner=nobody:nogroup
    uid=$(id -u nobody)
else
    as_user=()
    owner=$(id -u):$(id -g)
    uid=$(id -u)
    echo "SKIP: not run as root, so the programs run as $(id -un), not as an unprivileged user"
fi

# Others may pass through the script's folder to what is made for them, and see nothing else.
chmod 711 "$E2E_TMP"
suite="$E2E_TMP/Càrrega de l'alumne"
mkdir "$suite"
cp -a "$build/Velmora3" "$build/Arxius_velmora" "$suite/"
chmod -R a+rX "$suite"
# The temp folder is a scratch one shared like /tmp; no runtime folder is given.
mkdir -m 1777 "$E2E_TMP/tmp"
own_home="$E2E_TMP/home-own"
mkdir -m 700 "$own_home"
chown "$owner" "$own_home"
read_only_home="$E2E_TMP/home-read-only"
mkdir -m 555 "$read_only_home"
cd "$suite" || abort "no suite copy"

# label|variables: the programs run without HOME, XDG_CACHE_HOME and XDG_RUNTIME_DIR, then
# with the variables of their case.
cases=("own home|HOME=$own_home" "read-only home|HOME=$read_only_home")
if [ "$(id -u)" -eq 0 ]; then
    # nobody's home in the user database does not exist.
    cases+=("neither HOME nor XDG_CACHE_HOME|")
else
    echo "SKIP: without HOME the calling user's own home would be used"
fi

# shellcheck disable=SC2317  # run through e2e_wait_until
no_main_window() { test -z "$(e2e_visible "$E2E_TARNIK_TITLE")"; }

# start LOG VARIABLES PROGRAM: one program as the user, from the suite copy.
start() {
    local log=$1 vars=$2 program=$3
    local -a changes
    read -r -a changes <<<"$vars"
    e2e_spawn "$log" "${as_user[@]}" env -u HOME -u XDG_CACHE_HOME -u XDG_RUNTIME_DIR \
        TMPDIR="$E2E_TMP/tmp" "${changes[@]}" "$program"
}
# windows_of PID TITLE [EXCEPT_ID]: the mapped windows of one process with that title.
windows_of() {
    xdotool search --all --onlyvisible --pid "$1" --name "^$2\$" 2>/dev/null | grep -vx "${3:-none}"
}
# shellcheck disable=SC2317  # run through e2e_wait_until
has_window() { test -n "$(windows_of "$@")"; }
quiet() {
    local what=$1 log=$2
    if [ -s "$log" ]; then fail "$what writes on its terminal: $(head -c 300 "$log")"; else
        pass "$what writes nothing on its terminal"; fi
}

# The launchers run side by side, each with its own environment: every benchmark takes ~20 s.
declare -A launcher bench
for i in "${!cases[@]}"; do
    start "$E2E_TMP/velmora3-$i.log" "${cases[$i]#*|}" ./Velmora3
    launcher[$i]=$E2E_LAST
done
for i in "${!cases[@]}"; do
    e2e_wait_until 15 has_window "${launcher[$i]}" Velmora
    bench[$i]=$(windows_of "${launcher[$i]}" Velmora | head -n1)
    check "${cases[$i]%%|*}: the benchmark window shows" test -n "${bench[$i]}"
done
for i in "${!cases[@]}"; do
    label=${cases[$i]%%|*}
    if e2e_wait_until 60 has_window "${launcher[$i]}" Velmora "${bench[$i]}"; then
        pass "$label: the benchmark ends and the menu window shows ($SECONDS s)"
    else
        fail "$label: the menu window shows within 60 s"
    fi
    check "$label: the launcher still runs" kill -0 "${launcher[$i]}"
done
sleep 1
e2e_shot launchers-menus

budget="$own_home/.cache/velmora/Optim_boles.txt"
check "own home: the budget file is written in the home's cache folder" test -s "$budget"
check "own home: the cache folder is the user's own, mode 700" \
    test "$(stat -c %u:%a "$own_home/.cache/velmora" 2>/dev/null)" = "$uid:700"
check "read-only home: nothing is made in it" test -z "$(ls -A "$read_only_home")"

# The menu entry starts Tarnik from the folder with blanks and accents.
menu=$(windows_of "${launcher[0]}" Velmora "${bench[0]}" | head -n1)
xdotool windowactivate --sync "$menu" key --delay 200 alt Right Return
if e2e_wait_started "$E2E_TARNIK_TITLE" 15; then
    pass "own home: the menu starts Tarnik from \"$suite\""
    tarnik_pid=$E2E_WINDOW_PID
    sleep 1
    e2e_shot tarnik-from-menu
    kill "$tarnik_pid"
else
    fail "own home: the menu starts Tarnik within 15 s"
fi
for i in "${!cases[@]}"; do
    quiet "${cases[$i]%%|*}: Velmora3" "$E2E_TMP/velmora3-$i.log"
    kill "${launcher[$i]}"
done
e2e_wait_until 5 no_main_window

# Tarnik started by itself in each environment, one after the other (one copy per display).
for i in "${!cases[@]}"; do
    label=${cases[$i]%%|*}
    start "$E2E_TMP/tarnik-$i.log" "${cases[$i]#*|}" ./Arxius_velmora/Tarnik
    if e2e_wait_window "$E2E_TARNIK_TITLE" 15 >/dev/null; then
        pass "$label: Tarnik shows its main window"
        sleep 0.5
        e2e_shot "tarnik-$i"
        quiet "$label: Tarnik" "$E2E_TMP/tarnik-$i.log"
    else
        fail "$label: Tarnik shows its main window within 15 s: $(head -c 300 "$E2E_TMP/tarnik-$i.log")"
    fi
    kill "$E2E_LAST"
    e2e_wait_until 5 no_main_window
done

e2e_finish
