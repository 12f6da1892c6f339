#!/usr/bin/env bash
# Velmora3 finds its suite folder only next to itself. A copy of it without a suite folder,
# started from a folder that holds a planted "Arxius_velmora/Tarnik", still shows its menu
# window; starting the simulation then shows why it failed, never runs the planted program, and
# the launcher stays usable.
#   velmora3_suite_lookup_test.sh BUILD_DIR
build=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=e2e_lib.sh
source "$here/e2e_lib.sh"

e2e_need_program "$build/Velmora3"
e2e_start 1024x768 "$build/e2e-artifacts/velmora3_suite_lookup"

alone="$E2E_TMP/alone"
mkdir -p "$alone"
cp "$build/Velmora3" "$alone/" || abort "copies the launcher"
planted="$E2E_TMP/planted"
marker="$E2E_TMP/planted-ran"
mkdir -p "$planted/Arxius_velmora"
printf '#!/bin/sh\ntouch %s\n' "$marker" >"$planted/Arxius_velmora/Tarnik"
chmod +x "$planted/Arxius_velmora/Tarnik"
cd "$planted" || abort "no work folder"

e2e_spawn "$E2E_TMP/velmora3.log" "$alone/Velmora3"
launcher=$E2E_LAST
bench=$(e2e_wait_window Velmora 15) || abort "the benchmark window shows within 15 s"
pass "benchmark window shows without a suite folder ($SECONDS s)"
menu=$(e2e_wait_window Velmora 60 "$bench") || abort "the menu window shows after the benchmark"
pass "the menu window shows without a suite folder ($SECONDS s)"
sleep 1

# "Equilibri de solubilitat", the second entry of the menu bar, from the keyboard.
xdotool windowactivate --sync "$menu" key --delay 200 alt Right Return
if box=$(e2e_wait_window Velmora3 10); then
    pass "starting the simulation shows why it failed"
    sleep 0.3
    e2e_shot start-failure
    xdotool windowactivate --sync "$box" key Return 2>/dev/null
    check "the message closes with its OK button" \
        e2e_wait_for 3 'test -z "$(e2e_visible Velmora3)"'
else
    fail "starting the simulation shows a message within 10 s"
fi
sleep 1
check "the planted program never ran" test ! -e "$marker"
check "the launcher keeps running" kill -0 "$launcher"
check "its menu window still shows" e2e_wait_until 3 e2e_shown "$menu" Velmora

e2e_finish
