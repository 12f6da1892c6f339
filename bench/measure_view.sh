#!/usr/bin/env bash
# measure_view.sh [BUILD_DIR [RUNS]]: the view's figures against their floors, each the median
# of RUNS runs (5 unless given), product and floor interleaved, on private Xvfb screens of
# 1920 x 1080: the launcher's menu window with its gas animating, beside bench/circle_floor
# drawing as many circles of the same sizes from pictures made once; the simulation animating
# (potassium iodide with water at 100 C, 15 ions a side: 450 circles) beside bench/tarnik_floor,
# which shows the same circles, still and moving, with the least work. One line per figure:
# "name: product / floor / ratio". Then bench/measure_start.sh gives start-up and memory beside
# bench/hello_floor, as many runs again. ONLY=menu leaves out all but the menu window.
set -u
B=${1:-build}
RUNS=${2:-5}
HERE=$(cd "$(dirname "$0")" && pwd)
CPU="$HERE/measure_view_cpu.sh"
F=${FLOOR_DIR:-$B/bench} # where the floor programs are
cpu_of() { "$CPU" "$@" | awk '{ print $2 }'; }
# measure_start.sh's start_median and start_line: the median of a column and the line of a figure.
START_ONLY_LIB=1 source "$HERE/measure_start.sh"

# The menu window shows once the launcher has measured the computer; the gas's circles are
# 0.8 to 1 of its diameter (MENU_CIRCLE px at 1920 x 1080: 400 twips times the layout's scale
# 1.712, over 15) on its canvas (MENU_AREA px, border included).
MENU_CIRCLE=${MENU_CIRCLE:-45.6}
MENU_AREA=${MENU_AREA:-387}
# ONLY=menu measures the menu window and its floor alone (Tarnik's figures print as 0).
ONLY=${ONLY:-}
# Tarnik with a budget file of 225 particles (15 ions a side), potassium iodide, water, and the
# thermometer at 100 C (Tab to its scroll bar, Home to its top); it has dissolved all it can
# after some 6 s. Its floor's figures are those scene_frame_bench prints ("scene at 100 C"),
# scaled to the picture box under a window manager's title bar (361 x 905 px, not 369 x 921):
# the box, the two diameters, the moving circles, their step per tick and their area, the
# still circles and their area, the clock's tick in ms.
TARNIK_FLOOR_ARGS=${TARNIK_FLOOR_ARGS:-361x905 8.4,13.6 224 16.8 18,225,328x566 226 101,734,180x48 50}
budget=$(mktemp)
printf ' .07\r\n 225\r\n' >"$budget"
trap 'rm -f "$budget"' EXIT
menu=() menuFloor=() tarnik=() tarnikFloor=()
small=$(awk -v d="$MENU_CIRCLE" 'BEGIN { print 0.8 * d }')
for _ in $(seq "$RUNS"); do
    menu+=("$(cpu_of -w 40 -m 20 -- "$B/Velmora3")")
    menuFloor+=("$(cpu_of -w 5 -m 20 -- "$F/circle_floor" 100 "$small" "$MENU_CIRCLE" \
        "$MENU_AREA" "$MENU_AREA")")
    [ "$ONLY" = menu ] && { tarnik+=(0) tarnikFloor+=(1); continue; }
    tarnik+=("$(cpu_of -w 15 -m 20 -f .cache/velmora/Optim_boles.txt "$budget" \
        -k "key --delay 150 alt+s Down Down Return" -k "sleep 0.5" \
        -k "key --delay 150 alt+c Down Return" -k "key Tab" -k "key Home" \
        -- "$B/Arxius_velmora/Tarnik")")
    # shellcheck disable=SC2086 # the floor's figures are separate arguments
    tarnikFloor+=("$(cpu_of -w 5 -m 20 -- "$F/tarnik_floor" $TARNIK_FLOOR_ARGS)")
done
m() { printf '%s\n' "$@" | start_median; }
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
start_line "menu window, gas animating (cpu % of a core)" "$(m "${menu[@]}")" "$(m "${menuFloor[@]}")" "%"
start_line "Tarnik animating, KI with water at 100 C, 450 circles (cpu % of a core)" "$(m "${tarnik[@]}")" "$(m "${tarnikFloor[@]}")" "%"
echo "runs: menu ${menu[*]} | floor ${menuFloor[*]} | Tarnik ${tarnik[*]} | floor ${tarnikFloor[*]}"
[ "$ONLY" = menu ] || "$HERE/measure_start.sh" "$B" "$RUNS"
