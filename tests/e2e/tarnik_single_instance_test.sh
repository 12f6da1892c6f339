#!/usr/bin/env bash
# Tarnik runs once per user and display: a later start brings the first window forward,
# restoring it when minimised, and ends with status 0 without ever mapping a window of its own;
# a copy on another display of the same user runs with its own window. Nothing that no running
# copy answers stops a start: not a copy killed outright, not a runtime folder too long for a
# socket, not a file or folder that another user plants where the lock would go.
#   tarnik_single_instance_test.sh BUILD_DIR
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=e2e_lib.sh
source "$here/e2e_lib.sh"
e2e_begin tarnik_single_instance Tarnik "$@"

# How each copy is started: env with the variables to change (none at first).
run_env=(env)

# shellcheck disable=SC2317  # run through e2e_wait_until
no_main_window() { test -z "$(e2e_visible "$E2E_TARNIK_TITLE")"; }

# A later copy, watched: its exit status, how long it ran, and whether the window manager was
# ever handed a new window while it ran.
later_copy() {
    local label=$1 before spy start
    before=$(xprop -root _NET_CLIENT_LIST)
    xprop -root -spy _NET_CLIENT_LIST >"$E2E_TMP/clients-$label.log" 2>/dev/null &
    spy=$!
    sleep 0.2
    start=$(e2e_ms)
    e2e_spawn "$E2E_TMP/tarnik-$label.log" "${run_env[@]}" "$tarnik"
    e2e_wait_exit "$E2E_LAST" 10
    LATER_MS=$(($(e2e_ms) - start))
    sleep 0.3
    kill "$spy" 2>/dev/null
    wait "$spy" 2>/dev/null
    check "$label copy ends with status 0 (status $E2E_STATUS, ${LATER_MS} ms)" \
        test "$E2E_STATUS" -eq 0
    check "$label copy ends within 3 s" test "$LATER_MS" -lt 3000
    # Each line of the log is the client list after a change; the first is the list as it was.
    check "$label copy never maps a window" \
        test "$(sort -u "$E2E_TMP/clients-$label.log")" = "$before"
    check "$label copy leaves exactly one main window" test "$(e2e_named "$E2E_TARNIK_TITLE" | wc -l)" -eq 1
}

e2e_spawn "$E2E_TMP/tarnik-first.log" "$tarnik"
first=$E2E_LAST
win=$(e2e_wait_window "$E2E_TARNIK_TITLE" 15) || abort "first copy shows its window within 15 s"
pass "first copy shows \"$E2E_TARNIK_TITLE\" ($((SECONDS)) s)"
sleep 0.5
e2e_shot tarnik-first

later_copy second
check "first copy still runs" kill -0 "$first"

xdotool windowminimize --sync "$win"
e2e_wait_until 5 e2e_hidden "$win" || abort "the window manager minimises the first window"
pass "first window minimised"
e2e_shot tarnik-minimised
later_copy third
check "third copy restores the minimised first window" e2e_wait_until 5 e2e_shown "$win" "$E2E_TARNIK_TITLE"
# shellcheck disable=SC2317  # run through check and e2e_wait_until
active_is() { test "$(xdotool getactivewindow 2>/dev/null)" = "$1"; }
check "the restored window is the active one" e2e_wait_until 3 active_is "$win"
sleep 0.3
e2e_shot tarnik-restored

# Killed outright: the lock and the socket stay behind.
kill -9 "$first"
wait "$first" 2>/dev/null
leftovers=$(find "$XDG_RUNTIME_DIR" -maxdepth 1 \( -name 'Tarnik*.lock' -o -name 'Tarnik*.socket' \) | wc -l)
check "a killed copy leaves its lock and socket behind ($leftovers files)" test "$leftovers" -eq 2
e2e_wait_until 5 no_main_window
e2e_spawn "$E2E_TMP/tarnik-after-kill.log" "$tarnik"
after=$E2E_LAST
if e2e_wait_window "$E2E_TARNIK_TITLE" 15 >/dev/null; then
    pass "a start after the kill opens its window"
    sleep 0.5
    e2e_shot tarnik-after-kill
    later_copy fourth
    check "the copy started after the kill still runs" kill -0 "$after"
else
    fail "a start after the kill opens its window within 15 s"
    cat "$E2E_TMP/tarnik-after-kill.log"
fi

# A second display of the same user (a shared account, a terminal server): its own copy.
Xvfb -displayfd 6 -screen 0 800x600x24 -nolisten tcp 6>"$E2E_TMP/display2" \
    >"$E2E_TMP/xvfb2.log" 2>&1 &
e2e_own $!
e2e_wait_until 5 test -s "$E2E_TMP/display2" || abort "a second X server starts"
display2=":$(head -n1 "$E2E_TMP/display2")"
DISPLAY=$display2 openbox >"$E2E_TMP/openbox2.log" 2>&1 &
e2e_own $!
# shellcheck disable=SC2317  # run through e2e_wait_until
wm_on_display2() { DISPLAY=$display2 xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
e2e_wait_until 5 wm_on_display2 || abort "a window manager starts on $display2"
# shellcheck disable=SC2317  # run through check and e2e_wait_until
windows_on() { DISPLAY=$1 xdotool search --onlyvisible --name "^$E2E_TARNIK_TITLE\$" 2>/dev/null | wc -l; }
# shellcheck disable=SC2317
one_window_on() { test "$(windows_on "$1")" -eq 1; }
e2e_spawn "$E2E_TMP/tarnik-display2.log" env DISPLAY="$display2" "$tarnik"
on_display2=$E2E_LAST
if e2e_wait_until 15 one_window_on "$display2"; then
    pass "a copy on a second display $display2 opens its own window"
else
    fail "a copy on a second display $display2 opens its own window within 15 s:" \
        "$(cat "$E2E_TMP/tarnik-display2.log" "$E2E_TMP/xvfb2.log")"
fi
check "the copy on the first display keeps its window" one_window_on "$DISPLAY"
check "both copies run" kill -0 "$after" "$on_display2"
DISPLAY=$display2 import -window root "$E2E_ART/tarnik-display2.png" 2>/dev/null
# The same display written with its screen number is the same session.
e2e_spawn "$E2E_TMP/tarnik-display2-again.log" env DISPLAY="$display2.0" "$tarnik"
e2e_wait_exit "$E2E_LAST" 10
if [ "$E2E_STATUS" -eq 0 ]; then
    pass "a later copy on $display2.0 ends with status 0"
else
    fail "a later copy on $display2.0 ends with status 0 (status $E2E_STATUS):" \
        "$(cat "$E2E_TMP/tarnik-display2-again.log")"
fi
check "and leaves one window on $display2" one_window_on "$display2"
kill "$on_display2" "$after"
e2e_wait_until 5 no_main_window

# shellcheck disable=SC2317  # run through check
window_shows() { e2e_wait_window "$E2E_TARNIK_TITLE" 15 >/dev/null; }

# starts_alone LABEL: a first copy under run_env opens its window, says nothing on its
# terminal, and a later copy under the same environment is refused. The first keeps running,
# its pid in FIRST.
starts_alone() {
    local label=$1
    e2e_spawn "$E2E_TMP/tarnik-$label.log" "${run_env[@]}" "$tarnik"
    FIRST=$E2E_LAST
    if ! e2e_wait_window "$E2E_TARNIK_TITLE" 15 >/dev/null; then
        fail "$label: the first copy opens its window within 15 s"
        cat "$E2E_TMP/tarnik-$label.log"
        return 1
    fi
    pass "$label: the first copy opens its window"
    if [ -s "$E2E_TMP/tarnik-$label.log" ]; then
        fail "$label: the first copy writes on its terminal: $(head -c 300 "$E2E_TMP/tarnik-$label.log")"
    else
        pass "$label: the first copy writes nothing on its terminal"
    fi
    later_copy "$label-later"
}

# No runtime folder: a private folder of the user's own in the temp folder. The temp folder is
# a scratch one shared like /tmp, so that nothing is planted in the machine's own.
shared_tmp="$E2E_TMP/tmp"
mkdir -m 1777 "$shared_tmp"
own_folder="$shared_tmp/velmora-$(id -u)"
run_env=(env -u XDG_RUNTIME_DIR TMPDIR="$shared_tmp")
# Where the lock used to go without a runtime folder: a name that anybody could work out.
digest=$(printf '%s' "Tarnik.Solubilitat:$E2E_TARNIK_TITLE" | sha1sum | cut -c1-8)
old_lock="$shared_tmp/Tarnik.Solubilitat_Equilibri_en_-$digest-u$(id -u).lock"
echo "planted by another user" >"$old_lock"
if [ "$(id -u)" -eq 0 ]; then
    chown nobody:nogroup "$old_lock"
    # Another user's folder at the per-user place: not used, and the program still starts.
    mkdir -m 700 "$own_folder"
    chown nobody:nogroup "$own_folder"
    e2e_spawn "$E2E_TMP/tarnik-foreign.log" "${run_env[@]}" "$tarnik"
    check "a folder of another user at $own_folder does not stop the start" window_shows
    check "and nothing is put in it" test -z "$(ls -A "$own_folder")"
    kill "$E2E_LAST"
    e2e_wait_until 5 no_main_window
    rmdir "$own_folder"
else
    echo "SKIP: a folder of another user needs root to be made"
fi
if starts_alone no-runtime-folder; then
    check "the lock lies in $own_folder, mode 700" \
        test "$(stat -c %a "$own_folder" 2>/dev/null)" = 700 -a -n "$(find "$own_folder" -name 'Tarnik*.lock')"
    kill "$FIRST"
    e2e_wait_until 5 no_main_window
fi

# A runtime folder too long for a socket path: one copy still, and the first comes forward.
long_run="$E2E_TMP/run-$(printf 'r%.0s' $(seq 110))"
mkdir -m 700 "$long_run"
run_env=(env XDG_RUNTIME_DIR="$long_run" TMPDIR="$shared_tmp")
if starts_alone long-runtime-folder; then
    win=$(e2e_wait_window "$E2E_TARNIK_TITLE" 5)
    xdotool windowminimize --sync "$win"
    e2e_wait_until 5 e2e_hidden "$win"
    later_copy long-runtime-folder-minimised
    check "long runtime folder: a later copy restores the first window" \
        e2e_wait_until 5 e2e_shown "$win" "$E2E_TARNIK_TITLE"
fi

e2e_finish
