#!/usr/bin/env bash
# measure_start.sh [BUILD_DIR [RUNS]]: Tarnik's start-up and memory beside bench/hello_floor,
# each the median of RUNS runs (5 unless given), program and floor interleaved, each run on its
# own Xvfb screen of 1920 x 1080 with a window manager, a fresh home, cache and runtime folder
# and the same environment for both (platform, fonts, locale, flags). bench/window_clock
# starts each program and times its windows as they map:
#   - first window: ms until any window of the program shows (Tarnik's start-up window);
#   - main window: ms until the window titled "Equilibri en dissolucions saturades" shows;
#   - memory 3 s after the main window: VmRSS, and Pss of smaps_rollup (shared libraries
#     split among the processes that map them), in kB.
# The floor's one window is both its first and its main window; it opens maximised like the
# programs' windows (bench/hello_floor.cpp says why), and the natural-size floor is measured
# too. One line per figure, "name: product / floor / ratio", then every run.
# START_SMAPS=DIR keeps each run's /proc/PID/smaps there. measure_view.sh sources this file
# with START_ONLY_LIB=1 for its start_run and start_median.
set -u
B=${1:-build}
RUNS=${2:-5}
F=${FLOOR_DIR:-$B/bench} # where the floor programs are
TARNIK_TITLE="Equilibri en dissolucions saturades"

start_median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# start_run TITLE SMAPS_COPY PROGRAM [ARGS...]: "first main rss pss" of one run (ms ms kB kB),
# on a private X server; SMAPS_COPY may be "" (none kept).
start_run() {
    local title=$1 smaps=$2 home d xp wm
    shift 2
    home=$(mktemp -d)
    chmod 700 "$home"
    for d in $(seq 100 199); do [ -e /tmp/.X$d-lock ] || break; done
    Xvfb ":$d" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
    xp=$!
    for _ in $(seq 50); do DISPLAY=":$d" xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
    DISPLAY=":$d" openbox >/dev/null 2>&1 &
    wm=$!
    sleep 0.5
    DISPLAY=":$d" HOME="$home" XDG_RUNTIME_DIR="$home" XDG_CACHE_HOME="$home/.cache" \
        "$F/window_clock" "$title" ${smaps:+"$smaps"} -- "$@" 2>"$home/out.log" ||
        echo "- - - -"
    kill "$wm" 2>/dev/null
    wait "$wm" 2>/dev/null
    kill "$xp" 2>/dev/null
    wait "$xp" 2>/dev/null
    rm -rf "$home"
}

start_line() { awk -v n="$1" -v p="$2" -v f="$3" -v u="$4" \
    'BEGIN { printf "%s: %s %s / %s %s / %.2f\n", n, p, u, f, u, p / f }'; }

[ -n "${START_ONLY_LIB:-}" ] && return 0

keep() { [ -n "${START_SMAPS:-}" ] && mkdir -p "$START_SMAPS" && echo "$START_SMAPS/$1.$2"; }
first=() main=() rss=() pss=() ffirst=() frss=() fpss=() nfirst=() nrss=() npss=()
for i in $(seq "$RUNS"); do
    read -r a b c e < <(start_run "$TARNIK_TITLE" "$(keep tarnik "$i")" "$B/Arxius_velmora/Tarnik")
    first+=("$a") main+=("$b") rss+=("$c") pss+=("$e")
    read -r a b c e < <(start_run "hello floor" "$(keep floor "$i")" "$F/hello_floor")
    ffirst+=("$a") frss+=("$c") fpss+=("$e")
    read -r a b c e < <(start_run "hello floor" "" "$F/hello_floor" --natural-size)
    nfirst+=("$a") nrss+=("$c") npss+=("$e")
done
m() { printf '%s\n' "$@" | start_median; }
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
start_line "start-up to the first window (ms)" "$(m "${first[@]}")" "$(m "${ffirst[@]}")" "ms"
start_line "start-up to the main window (ms)" "$(m "${main[@]}")" "$(m "${ffirst[@]}")" "ms"
start_line "resident memory 3 s after the main window (kB)" "$(m "${rss[@]}")" "$(m "${frss[@]}")" "kB"
start_line "proportional memory (Pss) 3 s after it (kB)" "$(m "${pss[@]}")" "$(m "${fpss[@]}")" "kB"
start_line "main window beside the natural-size floor (ms)" "$(m "${main[@]}")" "$(m "${nfirst[@]}")" "ms"
start_line "memory beside the natural-size floor (kB)" "$(m "${rss[@]}")" "$(m "${nrss[@]}")" "kB"
echo "runs: first ${first[*]} | main ${main[*]} | floor ${ffirst[*]} | natural ${nfirst[*]}"
echo "      rss ${rss[*]} | floor ${frss[*]} | natural ${nrss[*]}"
echo "      pss ${pss[*]} | floor ${fpss[*]} | natural ${npss[*]}"
