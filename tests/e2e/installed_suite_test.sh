#!/usr/bin/env bash
# The suite as an installed user meets it: "cmake --install" to a prefix, the prefix moved to a
# folder whose path holds blanks and accents and made read-only, and both commands typed by
# name through PATH by an ordinary user in a folder of their own. Tarnik opens its documents
# from the suite folder under share/ and writes the form's copy into the user's documents
# folder; the launcher paints its pictures, writes its budget file in the user's cache folder
# and starts the installed Tarnik; nothing in the prefix changes.
# Run as root, the programs run as nobody (root would write through the read-only modes);
# otherwise as the calling user.
#   installed_suite_test.sh BUILD_DIR
build=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=e2e_lib.sh
source "$here/e2e_lib.sh"

e2e_need_program "$build/Velmora3"
command -v cmake >/dev/null || abort "needs cmake"
e2e_start 1024x768 "$build/e2e-artifacts/installed_suite"

if [ "$(id -u)" -eq 0 ]; then
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    owner=nobody:nogroup
else
    as_user=()
    owner=$(id -u):$(id -g)
    echo "SKIP: not run as root, so the programs run as $(id -un), not as an unprivileged user"
fi
# Others may pass through the script's folder to what is made for them, and see nothing else.
chmod 711 "$E2E_TMP"

staged="$E2E_TMP/staged"
cmake --install "$build" --prefix "$staged" >"$E2E_TMP/install.log" 2>&1 ||
    abort "cmake --install: $(tail -n 5 "$E2E_TMP/install.log")"
prefix="$E2E_TMP/Programari de l'escola"
mv "$staged" "$prefix" || abort "moves the prefix"
chmod -R a+rX,a-w "$prefix"
suite="$prefix/share/velmora/Arxius_velmora"
listing() { (cd "$prefix" && find . -printf '%p %y %s %m %T@\n' | sort | sha256sum); }
before=$(listing)
check "the commands velmora3 and tarnik are in bin" test -x "$prefix/bin/velmora3" -a -x "$prefix/bin/tarnik"
check "the suite folder holds the documents" test -s "$suite/T_Tarnik.pdf" -a -s "$suite/InformFitxa.odt"

home="$E2E_TMP/home-user"
mkdir -m 700 "$home"
chown "$owner" "$home"
mkdir -m 1777 "$E2E_TMP/tmp" "$E2E_TMP/opened"
# The desktop: an application for every type of the suite's documents, and an opener that
# records what it is given.
fakes="$E2E_TMP/desktop"
opened="$E2E_TMP/opened/opened.log"
e2e_fake_desktop "$fakes" "$opened"
cd "$home" || abort "no home"

# run LOG COMMAND: a command typed by name, as the user, with only the user's own home.
run() {
    e2e_spawn "$1" "${as_user[@]}" env -u XDG_CACHE_HOME -u XDG_CONFIG_HOME -u XDG_RUNTIME_DIR \
        HOME="$home" TMPDIR="$E2E_TMP/tmp" PATH="$prefix/bin:$fakes:/usr/bin:/bin" "$2"
}
keys() {
    local k
    xdotool windowactivate --sync "$1" 2>/dev/null
    shift
    for k in "$@"; do
        xdotool key --clearmodifiers "$k"
        sleep 0.25
    done
}
calls() { [ -f "$opened" ] && wc -l <"$opened" || echo 0; }
# opens LABEL PATH KEY...: the command behind the keys hands the opener PATH, an existing file.
opens() {
    local label=$1 path=$2 n
    shift 2
    n=$(calls)
    keys "$WIN" "$@"
    if e2e_wait_for 5 'test "$(calls)" -gt "$n"'; then
        check "$label: the opener gets \"$path\" alone" test "$(tail -n1 "$opened")" = "1|$path"
        check "$label: the file exists" test -s "$path"
    else
        fail "$label: the opener is called within 5 s"
    fi
}
exe_of() { readlink "/proc/$1/exe"; }

run "$E2E_TMP/tarnik.log" tarnik
tarnik=$E2E_LAST
WIN=$(e2e_wait_window "$E2E_TARNIK_TITLE" 15) || abort "tarnik shows its main window within 15 s"
pass "tarnik, typed by name, shows its main window ($SECONDS s)"
sleep 0.5
check "the command runs the installed program" test "$(exe_of "$tarnik")" = "$prefix/bin/tarnik"
opens "Introducció teòrica" "$suite/T_Tarnik.pdf" alt+f Down Return
opens "Fitxa per emplenar" "$home/Documents/Equilibri de solubilitat.odt" \
    alt+a Down Right Down Return
e2e_shot tarnik-installed
check "no failure message" test -z "$(e2e_visible Tarnik)"
check "tarnik writes nothing on its terminal" test ! -s "$E2E_TMP/tarnik.log"
kill "$tarnik"
e2e_wait_exit "$tarnik" 5

run "$E2E_TMP/velmora3.log" velmora3
launcher=$E2E_LAST
bench=$(e2e_wait_window Velmora 15) || abort "velmora3 shows its benchmark window within 15 s"
menu=$(e2e_wait_window Velmora 60 "$bench") || abort "the menu window shows after the benchmark"
pass "velmora3, typed by name, shows its menu window ($SECONDS s)"
sleep 1
e2e_shot velmora3-installed
check "the budget file is in the user's cache folder" test -s "$home/.cache/velmora/Optim_boles.txt"
# The water picture fills the menu window behind its texts: its top left corner is pale
# blue-green, where a missing picture leaves the form's plain back colour.
e2e_geometry "$menu"
read -r r g b < <(convert "$E2E_ART/velmora3-installed.png" -crop "40x20+$((GX + 20))+$((GY + 40))" \
    -scale '1x1!' -format '%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]' info: 2>/dev/null)
check "the menu window shows the water picture (rgb ${r:-?} ${g:-?} ${b:-?})" \
    test "${g:-0}" -ge $((${r:-0} + 10)) -a "${b:-0}" -ge $((${r:-0} + 10)) -a "${r:-0}" -ge 150
xdotool windowactivate --sync "$menu" key --delay 200 alt Right Return
if e2e_wait_started "$E2E_TARNIK_TITLE" 15; then
    pid=$E2E_WINDOW_PID
    pass "the launcher's menu starts Tarnik"
    check "it runs the installed program" test "$(exe_of "$pid")" = "$prefix/bin/tarnik"
    check "started as the suite folder's Tarnik" \
        test "$(tr '\0' '\n' <"/proc/$pid/cmdline" | head -n1)" = "$suite/Tarnik"
    kill "$pid"
else
    fail "the launcher's menu starts Tarnik within 15 s"
fi
check "velmora3 writes nothing on its terminal" test ! -s "$E2E_TMP/velmora3.log"
kill "$launcher"
e2e_wait_exit "$launcher" 5
check "nothing in the installed prefix changed" test "$(listing)" = "$before"

e2e_finish
