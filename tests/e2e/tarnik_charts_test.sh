#!/usr/bin/env bash
# The run made visible and kept, in Tarnik's real window: "Gràfica de solubilitat" and
# "Evolució dels ions" open as windows of their own beside the main window; after the water
# the solution saturates, and the exported CSV shows it: one row a second, the dissolved ions
# (anions plus cations) equal to the capacity at 20 °C, and again, higher, once the thermometer
# has been wound up to 100 °C. Each export gets a file of its own.
# Pairs leave the crystal together, so on the way up the dissolved count can stand one above
# the capacity until a single ion rejoins; how long that takes is chance and the machine's
# load. The checks export again, a few seconds apart, until the count has settled.
#   tarnik_charts_test.sh BUILD_DIR [WxH]
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=e2e_lib.sh
source "$here/e2e_lib.sh"
e2e_begin tarnik_charts Tarnik "$@"
docs="$HOME/Documents"
LIQUID="rgb(255,128,128)"

bbox() {
    convert "$1" -fuzz 3% -fill black +opaque "$2" -format "%@" info: 2>/dev/null | tr 'x+' '  '
}
# export_run: "Exportar dades (CSV)" (third entry of "Arxiu"), then the message box's OK; prints
# the newest CSV file of the documents folder.
export_run() {
    xdotool windowactivate --sync "$win" 2>/dev/null
    e2e_keys alt+a Down Down Return
    sleep 1
    xdotool key Return
    sleep 0.5
    ls -t "$docs"/*.csv 2>/dev/null | head -n 1
}
# last_row FILE: "seconds celsius capacity dissolved" of the file's last row.
last_row() {
    tail -n 1 "$1" | tr -d '\r' | awk -F, '{ print $1, $2, $4, $7 + $8 }'
}
# settled_export CELSIUS: exports until the last row is at CELSIUS with the dissolved ions equal
# to the capacity, five times at the most; prints the last file written (nothing when an export
# wrote none, which the caller reports).
settled_export() {
    local file tries=0 t c cap dis
    while :; do
        file=$(export_run)
        [ -n "$file" ] || return
        tries=$((tries + 1))
        read -r t c cap dis < <(last_row "$file")
        [ "$c" = "$1" ] && [ "${dis:-x}" = "${cap:-y}" ] && break
        [ "$tries" -ge 5 ] && break
        sleep 3
    done
    echo "$file"
}
# rows_each_second FILE: the rows count 1, 2, 3... without a gap.
rows_each_second() {
    tail -n +2 "$1" | tr -d '\r' | awk -F, '$1 != NR { bad = 1 } END { exit bad || NR < 5 }'
}

# maps PATTERN: Tarnik has a file matching PATTERN mapped (a library it loaded).
maps() { grep -q -- "$1" "/proc/$pid/maps"; }

e2e_tarnik_window
pid=$E2E_LAST
# What only the chart windows and the report forms need waits until one opens.
check "the start loads neither Qt Charts nor libzip nor a network library" \
    bash -c "! grep -qE 'libQt6Charts|libzip|libQt6Network' /proc/$pid/maps"

# "Clorur de potassi", then both chart windows (the fifth and sixth entries of "Finestra").
e2e_keys alt+s Return
e2e_keys alt+f Down Down Down Down Return
check "\"Gràfica de solubilitat\" opens as a window" e2e_wait_window "Gràfica de solubilitat" 5
check "the chart window loads the chart module beside the program" \
    maps "$build/Arxius_velmora/libvelmora_charts.so"
xdotool windowactivate --sync "$win"
e2e_keys alt+f Down Down Down Down Down Return
check "\"Evolució dels ions\" opens as a window" e2e_wait_window "Evolució dels ions" 5
xdotool windowactivate --sync "$win"

# "Afegir l'aigua", and time to saturate.
e2e_keys alt+c Down Return
sleep 8
e2e_grab cold
e2e_keep cold
cold=$(settled_export 20.0)
[ -n "$cold" ] || abort "the export writes a CSV file in $docs"
head -n 1 "$cold" | grep -q 'temps (s),temperatura (°C),sal,capacitat (ions)' &&
    pass "the CSV starts with its header" || fail "the CSV starts with its header"
read -r t1 c1 cap1 dis1 < <(last_row "$cold")
check "cold: one row a second ($t1 rows)" rows_each_second "$cold"
check "cold: at ${c1} °C the dissolved ions ($dis1) meet the capacity ($cap1)" \
    test "$c1" = "20.0" -a "${dis1:-x}" = "${cap1:-y}"

# Wind the thermometer to 100 °C with the wheel over its scroll bar: its place follows from the
# bulb's (layout twips: bulb 10470..10710 x 6690..7390, bar centre 11390, 5150).
e2e_grab before-heat
read -r bw bh bx by < <(bbox "$E2E_TMP/before-heat.png" "$LIQUID")
[ "${bw:-0}" -gt 0 ] || abort "the thermometer's liquid shows"
read -r sx sy < <(awk -v w="$bw" -v h="$bh" -v x="$bx" -v y="$by" \
    'BEGIN { p = w / 240; printf "%d %d\n", x + 920 * p, y + h - 2240 * p }')
xdotool mousemove --sync "$sx" "$sy"
xdotool click --repeat 300 --delay 10 4
sleep 6
e2e_grab hot
e2e_keep hot
hot=$(settled_export 100.0)
check "the second export is a file of its own" test -n "$hot" -a "$hot" != "$cold" -a -s "$cold"
read -r t2 c2 cap2 dis2 < <(last_row "$hot")
check "hot: one row a second ($t2 rows)" rows_each_second "$hot"
check "hot: at ${c2} °C the dissolved ions ($dis2) meet the higher capacity ($cap2 > $cap1)" \
    test "$c2" = "100.0" -a "${dis2:-x}" = "${cap2:-y}" -a "${cap2:-0}" -gt "${cap1:-0}"
cp "$cold" "$E2E_ART/cold.csv" && cp "$hot" "$E2E_ART/hot.csv"
e2e_finish
