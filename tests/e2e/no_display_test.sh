#!/usr/bin/env bash
# Without a display neither program aborts: each prints one line in Catalan that says no display
# was found, and ends with status 1, with nothing of the window system on its terminal. A
# platform that needs no display still starts.
#   no_display_test.sh BUILD_DIR
build=${1:?usage: $0 BUILD_DIR}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=e2e_lib.sh
source "$here/e2e_lib.sh"

programs=("$build/Arxius_velmora/Tarnik" "$build/Velmora3")
e2e_need_program "${programs[@]}"
e2e_start 800x600 "$build/e2e-artifacts/no_display"
cd "$E2E_TMP" || abort "no work folder"

# A display number that no server holds.
free=900
while [ -e "/tmp/.X11-unix/X$free" ] || [ -e "/tmp/.X$free-lock" ]; do free=$((free + 1)); done

# label|variables: each case runs both programs with the variables changed as listed.
cases=(
    "no display at all|-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM"
    "a display that no server holds|DISPLAY=:$free"
    "the X platform asked for, a display with a screen that no server holds|DISPLAY=:$free.0 QT_QPA_PLATFORM=xcb"
    "a Wayland socket that nobody serves, no X display|-u DISPLAY WAYLAND_DISPLAY=wayland-$free"
)
for entry in "${cases[@]}"; do
    label=${entry%%|*}
    read -r -a vars <<<"${entry#*|}"
    for program in "${programs[@]}"; do
        name=$(basename "$program")
        log="$E2E_TMP/$name-stderr.log"
        timeout 10 env "${vars[@]}" "$program" >"$E2E_TMP/$name-stdout.log" 2>"$log"
        status=$?
        check "$name, $label: status 1 (status $status)" test "$status" -eq 1
        if [ "$(wc -l <"$log")" -eq 1 ] && grep -q "^$name: no s'ha trobat cap pantalla" "$log"; then
            pass "$name, $label: one line in Catalan: $(cat "$log")"
        else
            fail "$name, $label: stderr is not the one Catalan line: $(head -c 400 "$log")"
        fi
        check "$name, $label: nothing on stdout" test ! -s "$E2E_TMP/$name-stdout.log"
    done
done

# The offscreen platform draws into memory: no display is needed and none is asked for.
for program in "${programs[@]}"; do
    name=$(basename "$program")
    timeout 3 env -u DISPLAY QT_QPA_PLATFORM=offscreen "$program" >/dev/null \
        2>"$E2E_TMP/$name-offscreen.log"
    status=$?
    check "$name on the offscreen platform runs until stopped (status $status)" \
        test "$status" -eq 124
    check "$name on the offscreen platform does not complain of a display" \
        test -z "$(grep "pantalla" "$E2E_TMP/$name-offscreen.log")"
done

e2e_finish
