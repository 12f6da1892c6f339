#!/usr/bin/env bash
# Velmora3 under a common window manager: its two windows show no window buttons (no frame at
# all: the manager would draw its buttons on any title bar it draws), the benchmark window
# stays where it is while it measures, and closing the menu window through the manager
# (Alt+F4) leaves as "Sortir" does: the budget file goes and the launcher ends with status 0.
#   velmora3_window_manager_test.sh BUILD_DIR
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=e2e_lib.sh
source "$here/e2e_lib.sh"
e2e_begin velmora3_window_manager Velmora3 "$@"
budget="$XDG_CACHE_HOME/velmora/Optim_boles.txt"

# frameless ID: the window manager has put no frame (title bar, buttons, border) around it.
frameless() { xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '= 0, 0, 0, 0$'; }
# stays_put ID: the window manager offers neither moving nor resizing the window.
stays_put() {
    local actions
    actions=$(xprop -id "$1" _NET_WM_ALLOWED_ACTIONS 2>/dev/null) || return 1
    [[ "$actions" == *_NET_WM_ACTION_CLOSE* ]] || return 1
    [[ "$actions" != *_NET_WM_ACTION_MOVE* && "$actions" != *_NET_WM_ACTION_RESIZE* ]]
}
# covers_screen ID: the window fills the whole screen.
covers_screen() {
    e2e_geometry "$1"
    [ "$GX" -eq 0 ] && [ "$GY" -eq 0 ] && [ "$GW" -eq 1024 ] && [ "$GH" -eq 768 ]
}

e2e_spawn "$E2E_TMP/velmora3.log" "$velmora3"
launcher=$E2E_LAST
bench=$(e2e_wait_window Velmora 15) || abort "the benchmark window shows within 15 s"
sleep 0.5
check "the benchmark window has no frame and no window buttons" frameless "$bench"
check "the benchmark window can be neither moved nor resized" stays_put "$bench"
check "the benchmark window covers the screen" covers_screen "$bench"
# The manager's own gestures: Alt and the left button drag to move, the right one to resize.
for button in 1 3; do
    xdotool mousemove --sync 500 400 keydown alt mousedown "$button" sleep 0.1 \
        mousemove 550 450 sleep 0.1 mousemove 650 550 sleep 0.2 mouseup "$button" keyup alt
done
sleep 0.3
check "dragging with Alt neither moves nor resizes the benchmark window" covers_screen "$bench"
e2e_shot benchmark

e2e_wait_until 40 test -s "$budget" || abort "the budget file is written within 40 s of start"
menu=$(e2e_wait_window Velmora 10 "$bench") || abort "the menu window shows after the benchmark"
sleep 1
check "the menu window has no frame and no window buttons" frameless "$menu"
check "the menu window can be neither moved nor resized" stays_put "$menu"
e2e_shot menu

xdotool windowactivate --sync "$menu" key --clearmodifiers alt+F4
e2e_wait_exit "$launcher" 10
check "Alt+F4 on the menu window ends the launcher with status 0 (status $E2E_STATUS)" \
    test "$E2E_STATUS" -eq 0
check "Alt+F4 on the menu window deletes the budget file" test ! -e "$budget"

e2e_finish
