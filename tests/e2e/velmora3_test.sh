#!/usr/bin/env bash
# Velmora3 from start to end as a user sees it: the benchmark window, the particle budget file
# written when it ends, the menu window; its subtitle and its menu entry start Tarnik while the
# launcher keeps running; "Fi " deletes the file and ends the launcher, Tarnik running on.
#   velmora3_test.sh BUILD_DIR
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=e2e_lib.sh
source "$here/e2e_lib.sh"
# Started from elsewhere (the session's folder): the launcher finds its suite folder next to
# itself.
e2e_begin velmora3 Velmora3 "$@"
[ -x "$tarnik" ] || abort "no Tarnik in the suite folder $build/Arxius_velmora"
budget="$XDG_CACHE_HOME/velmora/Optim_boles.txt"

# click_twips ID LEFT TOP: clicks the menu window's point at LEFT, TOP twips of its layout. The
# window fits its layout to the client area below the menu bar with one zoom; the layout
# reaches 14720 x 9320 twips (the gas canvas ends at 14600, the recommendations panel at 9200,
# each with the view's margin of 120).
click_twips() {
    local id=$1 left=$2 top=$3 bar=19 x y
    e2e_geometry "$id"
    read -r x y < <(awk -v w="$GW" -v h="$((GH - bar))" -v l="$left" -v t="$top" 'BEGIN {
        z = w * 15 / 14720; if (h * 15 / 9320 < z) z = h * 15 / 9320
        printf "%d %d\n", l * z / 15, t * z / 15 }')
    xdotool mousemove --sync "$((GX + x))" "$((GY + bar + y))" sleep 0.2 click 1
}

tarnik_pids() {
    local id
    for id in $(e2e_visible "$E2E_TARNIK_TITLE"); do xdotool getwindowpid "$id" 2>/dev/null; done
}

e2e_spawn "$E2E_TMP/velmora3.log" "$velmora3"
launcher=$E2E_LAST
bench=$(e2e_wait_window Velmora 15) || abort "the benchmark window shows within 15 s"
pass "benchmark window shows ($SECONDS s)"
# Its first check comes after 10 ticks of 50 ms: the file cannot be there yet.
check "no budget file while the benchmark runs" test ! -e "$budget"
sleep 3
e2e_shot benchmark-running

# At least 36 periods of 10 ticks of 50 ms on a fast computer; fewer on a slow one.
e2e_wait_until 40 test -s "$budget" || abort "the budget file is written within 40 s of start"
pass "budget file written when the benchmark ends ($SECONDS s)"
menu=$(e2e_wait_window Velmora 10 "$bench") || abort "the menu window shows after the benchmark"
e2e_wait_for 5 'test -z "$(e2e_visible Velmora | grep -vx "$menu")"'
check "the benchmark window has gone, the menu window shows" \
    test "$(e2e_visible Velmora)" = "$menu"
sleep 1
e2e_shot menu-window

count=$(sed -n 2p "$budget" | tr -d ' \r')
if [[ "$count" =~ ^[0-9]+$ ]]; then
    if cmp -s "$budget" <(printf ' .07\r\n %s\r\n' "$count"); then
        pass "budget file bytes are \" .07\\r\\n $count\\r\\n\""
    else
        fail "budget file bytes: $(od -c "$budget" | head -n 2)"
    fi
    check "particle count $count is a multiple of 10 from 50 to 400" \
        test "$((count % 10))" -eq 0 -a "$count" -ge 50 -a "$count" -le 400
else
    fail "budget file holds a count: $(od -c "$budget" | head -n 2)"
fi

# The subtitle "Equilibri de solubilitat" at 2000, 2000 twips; a point well inside its text.
click_twips "$menu" 3500 2370
if e2e_wait_started "$E2E_TARNIK_TITLE" 15; then
    tarnik=$E2E_WINDOW tarnik_pid=$E2E_WINDOW_PID
    pass "clicking the subtitle opens Tarnik ($SECONDS s)"
    sleep 0.5
    e2e_shot tarnik-from-subtitle
else
    fail "clicking the subtitle opens Tarnik within 15 s"
fi
check "the launcher keeps running beside Tarnik" kill -0 "$launcher"

# The menu entry of the same name, from the keyboard, with Tarnik minimised: it starts a second
# Tarnik, which restores the first and ends.
if [ -n "${tarnik:-}" ]; then
    xdotool windowminimize --sync "$tarnik"
    e2e_wait_until 5 e2e_hidden "$tarnik"
    xdotool windowactivate --sync "$menu" key --delay 200 alt Right Return
    check "the menu entry starts Tarnik again, which restores the first Tarnik window" \
        e2e_wait_until 10 e2e_shown "$tarnik" "$E2E_TARNIK_TITLE"
    sleep 0.5
    check "one Tarnik window remains" test "$(tarnik_pids | wc -l)" -eq 1
fi
check "the launcher keeps running after its menu entry" kill -0 "$launcher"

xdotool windowactivate --sync "$menu"
# "Fi " at 2000, 8400 twips.
click_twips "$menu" 2250 8620
e2e_wait_exit "$launcher" 10
check "\"Fi \" ends the launcher with status 0 (status $E2E_STATUS)" test "$E2E_STATUS" -eq 0
check "\"Fi \" deletes the budget file" test ! -e "$budget"
if [ -n "${tarnik_pid:-}" ]; then
    check "Tarnik keeps running after the launcher has ended" kill -0 "$tarnik_pid"
fi
e2e_shot after-fi

e2e_finish
