# shellcheck shell=bash
# shellcheck disable=SC2034  # E2E_* results are read by the scripts that source this
# Shared by the end-to-end scripts (sourced, never run by itself): a private X server with a
# window manager, a private home, cache and runtime folder, PASS/FAIL reporting, and waiting
# on windows and processes. Everything started here ends with the script.

set -u

# The title of Tarnik's main window, by which the scripts find it.
E2E_TARNIK_TITLE="Equilibri en dissolucions saturades"

E2E_FAILURES=0
E2E_PIDS=()
E2E_XVFB=""
E2E_WM=""
E2E_TMP=""
E2E_STATUS=0
E2E_LAST=""
E2E_WINDOW=""
E2E_WINDOW_PID=""

pass() { echo "PASS: $*"; }
fail() {
    echo "FAIL: $*"
    E2E_FAILURES=$((E2E_FAILURES + 1))
}
# check "what" command...: PASS or FAIL by the command's status.
check() {
    local what=$1
    shift
    if "$@"; then pass "$what"; else fail "$what"; fi
}
# Ends the script at once: what follows depends on what failed.
abort() {
    fail "$*"
    exit 1
}

e2e_cleanup() {
    local pid
    for pid in "${E2E_PIDS[@]}"; do
        kill -9 "$pid" 2>/dev/null
    done
    [ -n "$E2E_WM" ] && kill "$E2E_WM" 2>/dev/null
    [ -n "$E2E_XVFB" ] && kill "$E2E_XVFB" 2>/dev/null
    wait 2>/dev/null
    [ -n "$E2E_TMP" ] && rm -rf "$E2E_TMP"
}

# e2e_finish: the summary line and the exit status.
e2e_finish() {
    if [ "$E2E_FAILURES" -eq 0 ]; then
        echo "PASS: all checks ($SECONDS s)"
        exit 0
    fi
    echo "FAIL: $E2E_FAILURES check(s) failed ($SECONDS s)"
    exit 1
}

# e2e_need_program PATH...: ends the script unless every PATH is a program that can run.
e2e_need_program() {
    local program
    for program in "$@"; do
        [ -x "$program" ] || abort "no program at $program"
    done
}

# e2e_start WxH ARTIFACTS_DIR: X server on a free display, window manager, private folders.
e2e_start() {
    local size=$1 tool
    E2E_ART=$2${E2E_ARTEFACTS_SUFFIX:-} # one folder per locale when ctest runs each in both
    for tool in Xvfb openbox xdotool xprop xwininfo xdpyinfo import timeout; do
        command -v "$tool" >/dev/null || abort "needs $tool (xvfb openbox xdotool x11-utils imagemagick)"
    done
    E2E_TMP=$(mktemp -d /tmp/velmora-e2e.XXXXXX)
    trap e2e_cleanup EXIT
    trap 'exit 130' INT TERM
    mkdir -p "$E2E_ART" "$E2E_TMP/home" "$E2E_TMP/cache" "$E2E_TMP/config" "$E2E_TMP/run"
    chmod 700 "$E2E_TMP/run"
    # Nothing of the user's own session is touched, and no copy running there is found.
    export HOME="$E2E_TMP/home" XDG_CACHE_HOME="$E2E_TMP/cache" XDG_CONFIG_HOME="$E2E_TMP/config"
    export XDG_RUNTIME_DIR="$E2E_TMP/run"
    unset WAYLAND_DISPLAY QT_QPA_PLATFORM SESSION_MANAGER

    # The server picks a free display number itself and writes it once it accepts clients.
    Xvfb -displayfd 5 -screen 0 "${size}x24" -nolisten tcp 5>"$E2E_TMP/display" \
        >"$E2E_TMP/xvfb.log" 2>&1 &
    E2E_XVFB=$!
    local _
    for _ in $(seq 100); do
        [ -s "$E2E_TMP/display" ] && break
        kill -0 "$E2E_XVFB" 2>/dev/null || abort "Xvfb did not start: $(cat "$E2E_TMP/xvfb.log")"
        sleep 0.05
    done
    [ -s "$E2E_TMP/display" ] || abort "Xvfb gave no display within 5 s"
    DISPLAY=":$(head -n1 "$E2E_TMP/display")"
    export DISPLAY
    openbox >"$E2E_TMP/openbox.log" 2>&1 &
    E2E_WM=$!
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.05
    done
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' ||
        abort "openbox did not start on $DISPLAY"
    echo "display $DISPLAY ($size), artefacts in $E2E_ART"
}

# e2e_begin NAME PROGRAM BUILD_DIR [WxH]: the start the scripts share, given the script's own
# arguments after NAME and PROGRAM (Tarnik or Velmora3, the program the script drives). Sets
# build (BUILD_DIR as an absolute path), size (WxH, 1024x768 unless given) and the paths of that
# build's two programs, tarnik and velmora3; ends the script unless PROGRAM can run; starts the
# session (e2e_start) with its artefacts in build/e2e-artifacts/NAME-WxH; and works in the
# session's private folder from then on.
e2e_begin() {
    local name=$1 program=$2
    [ -d "${3:-}" ] || abort "usage: $0 BUILD_DIR [WxH] (no build folder at \"${3:-}\")"
    build=$(cd "$3" && pwd)
    size=${4:-1024x768}
    tarnik="$build/Arxius_velmora/Tarnik"
    velmora3="$build/Velmora3"
    case $program in
    Tarnik) e2e_need_program "$tarnik" ;;
    Velmora3) e2e_need_program "$velmora3" ;;
    *) abort "e2e_begin: $program is neither Tarnik nor Velmora3" ;;
    esac
    e2e_start "$size" "$build/e2e-artifacts/$name-$size"
    cd "$E2E_TMP" || abort "no work folder"
}

# e2e_tarnik_window: starts $tarnik (with the variables set on the call, VAR=value
# e2e_tarnik_window), waits up to 15 s for its main window, leaves the window's id in win and
# brings the window forward. Ends the script, with Tarnik's output, when no window shows.
e2e_tarnik_window() {
    e2e_spawn "$E2E_TMP/tarnik.log" "$tarnik"
    win=$(e2e_wait_window "$E2E_TARNIK_TITLE" 15) ||
        { cat "$E2E_TMP/tarnik.log"; abort "Tarnik shows its window within 15 s"; }
    xdotool windowactivate --sync "$win"
    sleep 0.5
}

# e2e_keys KEYS...: presses the keys one after another, then leaves time for a menu to open or
# a command to run (an Alt access key and the keys that walk to an entry).
e2e_keys() { xdotool key --delay 150 "$@" && sleep 0.4; }

# e2e_spawn LOG PROGRAM ARGS...: starts a program in the background; its pid is in E2E_LAST.
e2e_spawn() {
    local log=$1
    shift
    "$@" >"$log" 2>&1 &
    E2E_LAST=$!
    E2E_PIDS+=("$E2E_LAST")
}

# e2e_own PID: a process not started here (a detached child) that must end with the script.
e2e_own() { E2E_PIDS+=("$1"); }

# e2e_visible NAME: ids of the mapped windows whose title is exactly NAME.
e2e_visible() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null; }
# e2e_named NAME: ids of all windows titled NAME, mapped or not.
e2e_named() { xdotool search --name "^$1\$" 2>/dev/null; }

# e2e_wait_window NAME SECONDS [EXCEPT_ID]: the first mapped window titled NAME (other than
# EXCEPT_ID), printed; status 1 when none appears in time.
e2e_wait_window() {
    local name=$1 seconds=$2 except=${3:-} id
    local deadline=$((SECONDS + seconds))
    while [ "$SECONDS" -le "$deadline" ]; do
        for id in $(e2e_visible "$name"); do
            if [ "$id" != "$except" ]; then
                echo "$id"
                return 0
            fi
        done
        sleep 0.1
    done
    return 1
}

# e2e_wait_started NAME SECONDS: waits for a window titled NAME that a program of the suite
# starts (not the script itself); its id in E2E_WINDOW, its process, which ends with the script,
# in E2E_WINDOW_PID. Status 1, both empty, when none appears in time.
e2e_wait_started() {
    E2E_WINDOW_PID=""
    E2E_WINDOW=$(e2e_wait_window "$1" "$2") || return 1
    E2E_WINDOW_PID=$(xdotool getwindowpid "$E2E_WINDOW")
    e2e_own "$E2E_WINDOW_PID"
}

# e2e_wait_until SECONDS COMMAND...: polls the command until it succeeds.
e2e_wait_until() {
    local deadline=$((SECONDS + $1))
    shift
    while [ "$SECONDS" -le "$deadline" ]; do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# e2e_wait_for SECONDS 'CONDITION': polls a shell condition, evaluated afresh on every poll
# (a $(...) in it is read again each time, which e2e_wait_until's arguments are not), until
# it holds.
e2e_wait_for() {
    local deadline=$((SECONDS + $1)) condition=$2
    while [ "$SECONDS" -le "$deadline" ]; do
        eval "$condition" && return 0
        sleep 0.1
    done
    return 1
}

# e2e_wait_exit PID SECONDS: waits for a child of the script to end; its exit status in
# E2E_STATUS (124 when it was still running).
e2e_wait_exit() {
    local pid=$1 deadline=$((SECONDS + $2))
    while kill -0 "$pid" 2>/dev/null && [ "$SECONDS" -le "$deadline" ]; do
        sleep 0.05
    done
    if kill -0 "$pid" 2>/dev/null; then
        E2E_STATUS=124
    else
        wait "$pid"
        E2E_STATUS=$?
    fi
}

# e2e_fake_desktop DIR LOG: in DIR, a desktop with an application for every type of the
# suite's documents (xdg-mime) and an opener (xdg-open) that records each call in LOG as
# "argument count|first argument". Put DIR first on PATH.
e2e_fake_desktop() {
    local dir=$1 log=$2
    mkdir -p "$dir"
    cat >"$dir/xdg-mime" <<'EOF'
#!/bin/sh
[ "$1 $2" = "query default" ] || exit 1
case "$3" in
text/plain | application/pdf | application/vnd.oasis.opendocument.*) echo fake-viewer.desktop ;;
esac
EOF
    cat >"$dir/xdg-open" <<EOF
#!/bin/sh
printf '%s|%s\n' "\$#" "\$1" >>'$log'
EOF
    chmod 755 "$dir" "$dir/xdg-mime" "$dir/xdg-open"
}

# e2e_ms: a clock in milliseconds.
e2e_ms() { echo $(($(date +%s%N) / 1000000)); }

# e2e_hidden ID: true while the window manager keeps the window minimised.
e2e_hidden() { xprop -id "$1" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_HIDDEN; }
e2e_shown() { ! e2e_hidden "$1" && e2e_visible "$2" | grep -qx "$1"; }

# e2e_geometry ID: sets GX GY GW GH to the window's client area on the screen.
e2e_geometry() {
    eval "$(xwininfo -id "$1" | awk '/Absolute upper-left X/ {print "GX=" $4}
        /Absolute upper-left Y/ {print "GY=" $4} /Width:/ {print "GW=" $2}
        /Height:/ {print "GH=" $2}')"
}

# e2e_grab NAME: a screenshot of the whole screen in the work folder, $E2E_TMP/NAME.png, for
# the script to read; e2e_keep NAME keeps it among the artefacts.
e2e_grab() { import -window root "$E2E_TMP/$1.png" 2>/dev/null; }
e2e_keep() { cp "$E2E_TMP/$1.png" "$E2E_ART/$1.png" && echo "screenshot $E2E_ART/$1.png"; }

# e2e_shot NAME: a screenshot of the whole screen among the artefacts.
e2e_shot() { import -window root "$E2E_ART/$1.png" 2>/dev/null && echo "screenshot $E2E_ART/$1.png"; }
