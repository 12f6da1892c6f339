#!/usr/bin/env bash
# Tarnik runs once per user: a later start brings the first window forward, restoring it when
# minimised, and ends with status 0 without ever mapping a window of its own; a copy killed
# outright leaves nothing that stops the next start.
#   tarnik_single_instance_test.sh BUILD_DIR
build=${1:?usage: $0 BUILD_DIR}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=e2e_lib.sh
source "$here/e2e_lib.sh"

tarnik="$build/Arxius_velmora/Tarnik"
title="Equilibri en dissolucions saturades"
[ -x "$tarnik" ] || abort "no program at $tarnik"
e2e_start 1024x768 "$build/e2e-artifacts/tarnik_single_instance"
cd "$E2E_TMP" || abort "no work folder"

# A later copy, watched: its exit status, how long it ran, and whether the window manager was
# ever handed a new window while it ran.
later_copy() {
    local label=$1 before spy start
    before=$(xprop -root _NET_CLIENT_LIST)
    xprop -root -spy _NET_CLIENT_LIST >"$E2E_TMP/clients-$label.log" 2>/dev/null &
    spy=$!
    sleep 0.2
    start=$(e2e_ms)
    e2e_spawn "$E2E_TMP/tarnik-$label.log" "$tarnik"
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
    check "$label copy leaves exactly one main window" test "$(e2e_named "$title" | wc -l)" -eq 1
}

e2e_spawn "$E2E_TMP/tarnik-first.log" "$tarnik"
first=$E2E_LAST
win=$(e2e_wait_window "$title" 15) || abort "first copy shows its window within 15 s"
pass "first copy shows \"$title\" ($((SECONDS)) s)"
sleep 0.5
e2e_shot tarnik-first

later_copy second
check "first copy still runs" kill -0 "$first"

xdotool windowminimize --sync "$win"
e2e_wait_until 5 e2e_hidden "$win" || abort "the window manager minimises the first window"
pass "first window minimised"
e2e_shot tarnik-minimised
later_copy third
check "third copy restores the minimised first window" e2e_wait_until 5 e2e_shown "$win" "$title"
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
e2e_wait_until 5 test -z "$(e2e_visible "$title")"
e2e_spawn "$E2E_TMP/tarnik-after-kill.log" "$tarnik"
after=$E2E_LAST
if e2e_wait_window "$title" 15 >/dev/null; then
    pass "a start after the kill opens its window"
    sleep 0.5
    e2e_shot tarnik-after-kill
    later_copy fourth
    check "the copy started after the kill still runs" kill -0 "$after"
else
    fail "a start after the kill opens its window within 15 s"
    cat "$E2E_TMP/tarnik-after-kill.log"
fi

e2e_finish
