#!/usr/bin/env bash
# Tarnik's main window as a screen reader reads it: the program runs on its own session bus
# with the accessibility bus, is driven from the keyboard only (salt, chronometer, water,
# freeze, the thermometer's arrow key), and its accessible tree is read through AT-SPI and kept
# as an artefact (accessible-tree.txt). The names checked are those a student hears: the count
# boxes' caption and number, the thermometer's temperature, the chronometer's time.
#   tarnik_accessibility_test.sh BUILD_DIR [WxH]
# The script runs itself again inside a session bus of its own, which ends with it.
if [ -z "${E2E_SESSION_BUS:-}" ]; then
    command -v dbus-run-session >/dev/null || { echo "FAIL: needs dbus-run-session (dbus)"; exit 1; }
    E2E_SESSION_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=e2e_lib.sh
source "$here/e2e_lib.sh"
e2e_begin tarnik_accessibility Tarnik "$@"
launcher=/usr/libexec/at-spi-bus-launcher
[ -x "$launcher" ] || abort "needs $launcher (at-spi2-core)"
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || abort "needs pyatspi (python3-pyatspi gir1.2-atspi-2.0)"

# The accessibility bus of this session; it ends its own bus and registry when stopped.
"$launcher" --launch-immediately >"$E2E_TMP/atspi.log" 2>&1 &
atspi=$!
stop_atspi() { kill "$atspi" 2>/dev/null; wait "$atspi" 2>/dev/null; e2e_cleanup; }
trap stop_atspi EXIT

tree() { /usr/bin/python3 "$here/atspi_tree.py" Tarnik "$@"; }
# named NAME: the tree holds an object of exactly that name.
named() { grep -qF "\"$1\"" "$E2E_TMP/tree.txt"; }

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 e2e_tarnik_window

# "Clorur de potassi", "Cronòmetre" (third entry of "Eines"), then the water by its key.
e2e_keys alt+s Return
e2e_keys alt+e Down Down Return
e2e_keys ctrl+l
sleep 1
tree >"$E2E_TMP/tree.txt" || abort "Tarnik's tree is on the accessibility bus: $(cat "$E2E_TMP/tree.txt")"
cp "$E2E_TMP/tree.txt" "$E2E_ART/accessible-tree.txt"
echo "accessible tree $E2E_ART/accessible-tree.txt ($(wc -l <"$E2E_TMP/tree.txt") objects)"

check "the window is named \"$E2E_TARNIK_TITLE\"" grep -q "^1 frame \"$E2E_TARNIK_TITLE\"" "$E2E_TMP/tree.txt"
check "the menus hold \"Tornar a situació inicial\" and \"Congelar imatge\"" \
    eval 'named "Tornar a situació inicial" && named "Congelar imatge"'
check "the thermometer says 20 °C" named "Termòmetre: 20 °C"
total=$(grep -o '"Nombre total d.ions: [0-9]*"' "$E2E_TMP/tree.txt")
check "the total count box says its caption and number ($total)" test -n "$total"
check "the solid's count boxes say theirs" grep -q '"Ions - (sòlid): [0-9]*"' "$E2E_TMP/tree.txt"
check "the chronometer says its time" grep -q '"Cronòmetre: 0 min 0 s 0 centèsimes"' "$E2E_TMP/tree.txt"
check "the chronometer's start button says what it does" named "Engegar el cronòmetre"
check "the scene is named" named "Recipient amb el sòlid i la dissolució"
check "the solubility boxes say what they measure" named "Clorur de potassi, g per litre d'aigua"
check "the chronometer's boxes say what they count" named "Segons: 0"
# Depth 2 is the window's client area, which the window's own name covers.
unnamed=$(grep -E '^([3-9]|[1-9][0-9]) [a-z ]+ "" \[[a-z ]*showing' "$E2E_TMP/tree.txt" | grep -vc menu || true)
check "every control that shows has a name ($unnamed without)" test "$unnamed" -eq 0

# F5 freezes: the command's caption turns; the thermometer, given the focus, warms by a tenth
# of a degree with the up arrow.
e2e_keys F5
tree --focus "Termòmetre" >"$E2E_TMP/tree2.txt"
check "F5 froze the picture (\"Descongelar Imatge\")" grep -qF '"Descongelar Imatge"' "$E2E_TMP/tree2.txt"
check "the thermometer has the focus" grep -q '^[0-9]* scroll bar "Termòmetre: 20 °C" \[focused' "$E2E_TMP/tree2.txt"
e2e_keys Up
tree >"$E2E_TMP/tree3.txt"
cp "$E2E_TMP/tree3.txt" "$E2E_ART/accessible-tree-after-up.txt"
check "the up arrow warms it to 20.1 °C" grep -q '"Termòmetre: 20.1 °C".*value=999' "$E2E_TMP/tree3.txt"
e2e_shot after-keys
e2e_finish
