#!/usr/bin/env bash
# measure_view.sh [BUILD_DIR [RUNS]]: the view's figures against their floors, each the median
# of RUNS runs (5 unless given), product and floor interleaved, on private Xvfb screens of
# 1920 x 1080: the launcher's menu window with its gas animating, the simulation animating
# (potassium iodide with water), each beside bench/circle_floor drawing as many circles of the
# same sizes from pictures made once; start-up to the first window and to the main window, and
# resident memory 3 s after the main window, beside bench/hello_floor (bench/measure_start.sh
# measures these alone). One line per figure: "name: product / floor / ratio".
# ONLY=menu leaves out all but the menu window.
set -u
B=${1:-build}
RUNS=${2:-5}
HERE=$(cd "$(dirname "$0")" && pwd)
CPU="$HERE/measure_view_cpu.sh"
F=${FLOOR_DIR:-$B/bench} # where the floor programs are
cpu_of() { "$CPU" "$@" | awk '{ print $2 }'; }
# Start-up and memory come from measure_start.sh's start_run (bench/window_clock): ms to the
# first window and to the main window, VmRSS and Pss 3 s after the main window, on a private
# X server; the floor opens maximised like the programs' windows. Also its start_median and
# start_line, the median of a column and the "name: product / floor / ratio" line.
START_ONLY_LIB=1 source "$HERE/measure_start.sh"

# The menu window shows once the launcher has measured the computer; the gas's circles are
# 0.8 to 1 of its diameter (MENU_CIRCLE px at 1920 x 1080: 400 twips times the layout's scale
# 1.712, over 15) on its canvas (MENU_AREA px, border included).
MENU_CIRCLE=${MENU_CIRCLE:-45.6}
MENU_AREA=${MENU_AREA:-387}
# ONLY=menu measures the menu window and its floor alone (the other figures print as 0).
ONLY=${ONLY:-}
TARNIK_CIRCLE=${TARNIK_CIRCLE:-11}
TARNIK_AREA_W=${TARNIK_AREA_W:-361}
TARNIK_AREA_H=${TARNIK_AREA_H:-905}
menu=() menuFloor=() tarnik=() tarnikFloor=() start=() startMain=() startFloor=() mem=() memFloor=()
small=$(awk -v d="$MENU_CIRCLE" 'BEGIN { print 0.8 * d }')
for _ in $(seq "$RUNS"); do
    menu+=("$(cpu_of -w 40 -m 20 -- "$B/Velmora3")")
    menuFloor+=("$(cpu_of -w 5 -m 20 -- "$F/circle_floor" 100 "$small" "$MENU_CIRCLE" \
        "$MENU_AREA" "$MENU_AREA")")
    [ "$ONLY" = menu ] && { tarnik+=(0) tarnikFloor+=(1) start+=(0) startMain+=(0) startFloor+=(1) mem+=(0) memFloor+=(1); continue; }
    tarnik+=("$(cpu_of -w 8 -m 20 -k "key --delay 150 alt+s Down Down Return" -k "sleep 0.5" \
        -k "key --delay 150 alt+c Down Return" -- "$B/Arxius_velmora/Tarnik")")
    tarnikFloor+=("$(cpu_of -w 5 -m 20 -- "$F/circle_floor" 450 "$TARNIK_CIRCLE" \
        "$TARNIK_CIRCLE" "$TARNIK_AREA_W" "$TARNIK_AREA_H")")
    read -r s w m _ < <(start_run "$TARNIK_TITLE" "" "$B/Arxius_velmora/Tarnik")
    start+=("$s") startMain+=("$w") mem+=("$m")
    read -r s _ m _ < <(start_run "hello floor" "" "$F/hello_floor")
    startFloor+=("$s") memFloor+=("$m")
done
m() { printf '%s\n' "$@" | start_median; }
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
start_line "menu window, gas animating (cpu % of a core)" "$(m "${menu[@]}")" "$(m "${menuFloor[@]}")" "%"
start_line "Tarnik animating, KI with water (cpu % of a core)" "$(m "${tarnik[@]}")" "$(m "${tarnikFloor[@]}")" "%"
start_line "start-up to Tarnik's first window (ms)" "$(m "${start[@]}")" "$(m "${startFloor[@]}")" "ms"
start_line "start-up to Tarnik's main window (ms)" "$(m "${startMain[@]}")" "$(m "${startFloor[@]}")" "ms"
start_line "resident memory 3 s after the main window shows (kB)" "$(m "${mem[@]}")" "$(m "${memFloor[@]}")" "kB"
echo "runs: menu ${menu[*]} | floor ${menuFloor[*]} | Tarnik ${tarnik[*]} | floor ${tarnikFloor[*]}"
echo "      start ${start[*]} | main ${startMain[*]} | floor ${startFloor[*]} | memory ${mem[*]} | floor ${memFloor[*]}"
