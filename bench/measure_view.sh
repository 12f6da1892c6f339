#!/usr/bin/env bash
# measure_view.sh [BUILD_DIR [RUNS]]: the view's figures against their floors, each the median
# of RUNS runs (5 unless given), on private Xvfb screens of 1920 x 1080. In each run product and
# floor run at the same time and are measured over the same seconds: this machine's speed
# drifts by a tenth from one minute to the next, which a floor measured a minute later reads as
# the product's cost. Product and floor take turns at starting first (pair says why). The
# launcher's menu window with its gas animating, beside bench/circle_floor drawing as many
# circles of the same sizes from pictures made once; the simulation animating (potassium iodide
# with water at 100 C, 15 ions a side: 450 circles) beside bench/tarnik_floor, which shows the
# same circles, still and moving, with the least work. One line per figure: "name: product /
# floor / ratio" (the ratio of the medians), then the median of the runs' own ratios, over all
# runs and over those where the product, then the floor, started first. Then
# bench/measure_start.sh gives start-up and memory beside bench/hello_floor, as many runs
# again. ONLY=menu leaves out all but the menu window.
set -u
B=${1:-build}
RUNS=${2:-5}
HERE=$(cd "$(dirname "$0")" && pwd)
CPU="$HERE/measure_view_cpu.sh"
F=${FLOOR_DIR:-$B/bench} # where the floor programs are
cpu_of() { "$CPU" "$@" | awk '{ print $2 }'; }
# pair LEAD PRODUCT FLOOR FIRST: "product floor", the two runs started together (the second 2 s
# after the first, so that each finds a free X display) and measured over the same 20 s from
# LEAD seconds on; PRODUCT and FLOOR name arrays of measure_view_cpu.sh's options and command,
# FIRST says which starts first ("product" or "floor"). The runs take turns: on this machine
# which one starts first changes what it costs over the same seconds (the same Tarnik read
# 1.58 % of a core started first and 1.39 % started second, beside floors at 1.37 % and 1.40 %:
# medians of six rounds each), so a product always started first carries that in its ratio.
pair() {
    local -n product=$2 floor=$3
    local at=$(($(date +%s) + $1))
    if [ "$4" = product ]; then
        cpu_of -a "$at" "${product[@]}" >"$pairDir/p" &
        sleep 2
        cpu_of -a "$at" "${floor[@]}" >"$pairDir/f"
    else
        cpu_of -a "$at" "${floor[@]}" >"$pairDir/f" &
        sleep 2
        cpu_of -a "$at" "${product[@]}" >"$pairDir/p"
    fi
    wait
    echo "$(cat "$pairDir/p") $(cat "$pairDir/f")"
}
pairDir=$(mktemp -d)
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
trap 'rm -rf "$budget" "$pairDir"' EXIT
menu=() menuFloor=() tarnik=() tarnikFloor=()
small=$(awk -v d="$MENU_CIRCLE" 'BEGIN { print 0.8 * d }')
# The launcher measures the computer for some 30 s before its menu window shows; Tarnik has
# dissolved all it can some 6 s after its keys, which end some 5 s after its start.
# shellcheck disable=SC2034 # read through pair's names
{
    MENU=(-w 40 -m 20 -- "$B/Velmora3")
    MENU_FLOOR=(-w 5 -m 20 -- "$F/circle_floor" 100 "$small" "$MENU_CIRCLE" "$MENU_AREA" "$MENU_AREA")
    TARNIK=(-w 15 -m 20 -f .cache/velmora/Optim_boles.txt "$budget"
        -k "key --delay 150 alt+s Down Down Return" -k "sleep 0.5"
        -k "key --delay 150 alt+c Down Return" -k "key Tab" -k "key Home"
        -- "$B/Arxius_velmora/Tarnik")
    # shellcheck disable=SC2206 # the floor's figures are separate arguments
    TARNIK_FLOOR=(-w 5 -m 20 -- "$F/tarnik_floor" $TARNIK_FLOOR_ARGS)
}
for i in $(seq "$RUNS"); do
    first=product
    [ $((i % 2)) -eq 0 ] && first=floor
    read -r a b < <(pair 45 MENU MENU_FLOOR "$first")
    menu+=("$a") menuFloor+=("$b")
    [ "$ONLY" = menu ] && { tarnik+=(0) tarnikFloor+=(1); continue; }
    read -r a b < <(pair 28 TARNIK TARNIK_FLOOR "$first")
    tarnik+=("$a") tarnikFloor+=("$b")
done
m() { printf '%s\n' "$@" | start_median; }
# The median of the runs' own ratios, product over floor of the same seconds.
ratios() { paste -d' ' <(printf '%s\n' "${@:2:$1}") <(printf '%s\n' "${@:$(($1 + 2))}") |
    awk '{ print $1 / $2 }'; }
paired() { ratios "$@" | start_median; }
# The same for the runs where the product started first (the odd ones), then the floor.
turns() {
    printf "  the runs' own ratios: median %.2f (product first %.2f, floor first %.2f)\n" \
        "$(paired "$@")" "$(ratios "$@" | awk 'NR % 2 == 1' | start_median)" \
        "$(ratios "$@" | awk 'NR % 2 == 0' | start_median)"
}
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
start_line "menu window, gas animating (cpu % of a core)" "$(m "${menu[@]}")" "$(m "${menuFloor[@]}")" "%"
turns "$RUNS" "${menu[@]}" "${menuFloor[@]}"
start_line "Tarnik animating, KI with water at 100 C, 450 circles (cpu % of a core)" "$(m "${tarnik[@]}")" "$(m "${tarnikFloor[@]}")" "%"
turns "$RUNS" "${tarnik[@]}" "${tarnikFloor[@]}"
echo "runs: menu ${menu[*]} | floor ${menuFloor[*]} | Tarnik ${tarnik[*]} | floor ${tarnikFloor[*]}"
[ "$ONLY" = menu ] || "$HERE/measure_start.sh" "$B" "$RUNS"
