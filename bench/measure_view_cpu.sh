#!/usr/bin/env bash
# measure_view_cpu.sh [-s WxH] [-w SECONDS_TO_SETTLE] [-a EPOCH_SECOND] [-m SECONDS_MEASURED]
#                     [-k "xdotool ..."]... [-f PATH_IN_HOME SOURCE_FILE]... -- PROGRAM [ARGS...]
# Runs a program under a private Xvfb screen with openbox and a private home (-f copies a file
# into it first, e.g. .cache/velmora/Optim_boles.txt), lets it settle (the keys, if any, are
# sent once its first window shows), then prints the share of one core that the program used
# over the measured seconds, from perf stat's task-clock (or the user and system times of
# /proc/PID/stat without perf), with the load average at the end and where the time came from:
# "cpu 2.412 % of a core over 20 s (load 5.1, task-clock)". With -a, the measuring starts no
# earlier than that second (date +%s), so that two programs started together are measured over
# the same seconds.
set -u
size=1920x1080; settle=5; measured=20; keys=(); files=(); at=0
while [ $# -gt 0 ]; do
    case "$1" in
    -s) size=$2; shift 2 ;;
    -w) settle=$2; shift 2 ;;
    -a) at=$2; shift 2 ;;
    -m) measured=$2; shift 2 ;;
    -k) keys+=("$2"); shift 2 ;;
    -f) files+=("$2" "$3"); shift 3 ;;
    --) shift; break ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
    esac
done
[ $# -gt 0 ] || { sed -n '2,8p' "$0"; exit 2; }
home=$(mktemp -d)
for ((i = 0; i < ${#files[@]}; i += 2)); do
    mkdir -p "$(dirname "$home/${files[i]}")"
    cp "${files[i + 1]}" "$home/${files[i]}"
done
cleanup() {
    [ -n "${pp:-}" ] && kill "$pp" 2>/dev/null && wait "$pp" 2>/dev/null
    [ -n "${wm:-}" ] && kill "$wm" 2>/dev/null
    [ -n "${xp:-}" ] && kill "$xp" 2>/dev/null && wait "$xp" 2>/dev/null
    rm -rf "$home"
}
trap cleanup EXIT
for d in $(seq 100 199); do [ -e /tmp/.X$d-lock ] || break; done
Xvfb ":$d" -screen 0 "${size}x24" -nolisten tcp >/dev/null 2>&1 &
xp=$!
export DISPLAY=":$d" HOME="$home" XDG_RUNTIME_DIR="$home" XDG_CACHE_HOME="$home/.cache"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 &
wm=$!
sleep 0.5
"$@" >"$home/out.log" 2>&1 &
pp=$!
if [ ${#keys[@]} -gt 0 ]; then
    for _ in $(seq 100); do xdotool search --onlyvisible --pid "$pp" >/dev/null 2>&1 && break; sleep 0.1; done
    sleep 1
    for k in "${keys[@]}"; do xdotool $k; sleep 0.4; done
fi
sleep "$settle"
wait_s=$(( at - $(date +%s) ))
[ "$wait_s" -gt 0 ] && sleep "$wait_s"
load_now() { cut -d' ' -f1 /proc/loadavg; }
# perf stat's task-clock counts every thread's time to the nanosecond; the user and system
# times of /proc/PID/stat count in ticks of 10 ms, a step of 0.05 % of a core over 20 s, which
# is as large as the differences these figures look for. /proc is the fallback without perf.
if perf stat -e task-clock -x, -p "$pp" -- sleep 0.1 >/dev/null 2>&1; then
    ms=$(perf stat -e task-clock -x, -p "$pp" -- sleep "$measured" 2>&1 >/dev/null |
        awk -F, '$3 == "task-clock" { print $1 }')
    awk -v ms="$ms" -v s="$measured" -v load="$(load_now)" \
        'BEGIN { printf "cpu %.3f %% of a core over %.0f s (load %s, task-clock)\n", ms / 10 / s, s, load }'
    exit 0
fi
ticks() { awk '{print $14 + $15}' "/proc/$pp/stat"; }
hz=$(getconf CLK_TCK)
t0=$(ticks); s0=$(date +%s.%N)
sleep "$measured"
t1=$(ticks); s1=$(date +%s.%N)
awk -v a="$t0" -v b="$t1" -v s="$s0" -v e="$s1" -v hz="$hz" -v load="$(load_now)" \
    'BEGIN { printf "cpu %.2f %% of a core over %.0f s (load %s, /proc)\n", (b - a) / hz / (e - s) * 100, e - s, load }'
