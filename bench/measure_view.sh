#!/usr/bin/env bash
# measure_view.sh [BUILD_DIR [RUNS]]: the view's figures against their floors, each the median
# of RUNS runs (5 unless given), product and floor interleaved, on private Xvfb screens of
# 1920 x 1080: the launcher's menu window with its gas animating, beside bench/circle_floor
# drawing as many circles of the same sizes from pictures made once; the simulation animating
# (potassium iodide with water at 100 C, 15 ions a side: 450 circles) beside bench/tarnik_floor,
# which shows the same circles, still and moving, with the least work; start-up to the first
# window shown and resident memory 3 s after it, beside bench/hello_floor. One line per figure:
# "name: product / floor / ratio".
set -u
B=${1:-build}
RUNS=${2:-5}
HERE=$(cd "$(dirname "$0")" && pwd)
CPU="$HERE/measure_view_cpu.sh"
F=${FLOOR_DIR:-$B/bench} # where the floor programs are
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
cpu_of() { "$CPU" "$@" | awk '{ print $2 }'; }

# Start-up (ms to the first visible window) and resident memory (kB, 3 s after it) of one run.
start_and_memory() {
    local home d xp wm pp t0 t1
    home=$(mktemp -d)
    for d in $(seq 100 199); do [ -e /tmp/.X$d-lock ] || break; done
    Xvfb ":$d" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
    xp=$!
    for _ in $(seq 50); do DISPLAY=":$d" xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
    DISPLAY=":$d" openbox >/dev/null 2>&1 &
    wm=$!
    sleep 0.5
    t0=$(date +%s%N)
    DISPLAY=":$d" HOME="$home" XDG_RUNTIME_DIR="$home" XDG_CACHE_HOME="$home/.cache" "$@" \
        >"$home/out.log" 2>&1 &
    pp=$!
    for _ in $(seq 1000); do
        DISPLAY=":$d" xdotool search --onlyvisible --pid "$pp" >/dev/null 2>&1 && break
        sleep 0.005
    done
    t1=$(date +%s%N)
    sleep 3
    echo "$(((t1 - t0) / 1000000)) $(awk '/VmRSS/ { print $2 }' "/proc/$pp/status")"
    kill "$pp" "$wm" 2>/dev/null
    wait "$pp" 2>/dev/null
    kill "$xp" 2>/dev/null
    wait "$xp" 2>/dev/null
    rm -rf "$home"
}

line() { awk -v n="$1" -v p="$2" -v f="$3" -v u="$4" \
    'BEGIN { printf "%s: %s %s / %s %s / %.2f\n", n, p, u, f, u, p / f }'; }

# The menu window shows once the launcher has measured the computer; the gas's circles are
# 0.8 to 1 of its diameter (MENU_CIRCLE px at 1920 x 1080) on its canvas (MENU_AREA px).
MENU_CIRCLE=${MENU_CIRCLE:-44}
MENU_AREA=${MENU_AREA:-388}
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
menu=() menuFloor=() tarnik=() tarnikFloor=() start=() startFloor=() mem=() memFloor=()
small=$(awk -v d="$MENU_CIRCLE" 'BEGIN { print 0.8 * d }')
for _ in $(seq "$RUNS"); do
    menu+=("$(cpu_of -w 40 -m 20 -- "$B/Velmora3")")
    menuFloor+=("$(cpu_of -w 5 -m 20 -- "$F/circle_floor" 100 "$small" "$MENU_CIRCLE" \
        "$MENU_AREA" "$MENU_AREA")")
    tarnik+=("$(cpu_of -w 15 -m 20 -f .cache/velmora/Optim_boles.txt "$budget" \
        -k "key --delay 150 alt+s Down Down Return" -k "sleep 0.5" \
        -k "key --delay 150 alt+c Down Return" -k "key Tab" -k "key Home" \
        -- "$B/Arxius_velmora/Tarnik")")
    # shellcheck disable=SC2086 # the floor's figures are separate arguments
    tarnikFloor+=("$(cpu_of -w 5 -m 20 -- "$F/tarnik_floor" $TARNIK_FLOOR_ARGS)")
    read -r s m < <(start_and_memory "$B/Arxius_velmora/Tarnik")
    start+=("$s") mem+=("$m")
    read -r s m < <(start_and_memory "$F/hello_floor")
    startFloor+=("$s") memFloor+=("$m")
done
m() { printf '%s\n' "$@" | median; }
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
line "menu window, gas animating (cpu % of a core)" "$(m "${menu[@]}")" "$(m "${menuFloor[@]}")" "%"
line "Tarnik animating, KI with water at 100 C, 450 circles (cpu % of a core)" "$(m "${tarnik[@]}")" "$(m "${tarnikFloor[@]}")" "%"
line "start-up to Tarnik's window (ms)" "$(m "${start[@]}")" "$(m "${startFloor[@]}")" "ms"
line "resident memory 3 s after the window shows (kB)" "$(m "${mem[@]}")" "$(m "${memFloor[@]}")" "kB"
echo "runs: menu ${menu[*]} | floor ${menuFloor[*]} | Tarnik ${tarnik[*]} | floor ${tarnikFloor[*]}"
echo "      start ${start[*]} | floor ${startFloor[*]} | memory ${mem[*]} | floor ${memFloor[*]}"
