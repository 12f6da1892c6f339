#!/usr/bin/env bash
# Tarnik's documents, help and "Sortir" as a user meets them: each document command hands the
# desktop's opener the absolute path of an existing file of the right type in the suite folder
# next to the program (a suite folder planted in the current folder is never used); "Fitxa per
# emplenar" hands it a new copy of the form in the user's documents folder, the heading as its
# first line and the form untouched; a missing document shows the failure message and the
# program runs on; the help window comes once, again after it was closed, and does not keep the
# program running once the main window closes; "Sortir" ends the program.
#   tarnik_documents_test.sh BUILD_DIR
build=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=e2e_lib.sh
source "$here/e2e_lib.sh"

python=/usr/bin/python3
e2e_need_program "$build/Arxius_velmora/Tarnik"
[ -x "$python" ] || abort "needs $python"
e2e_start 1024x768 "$build/e2e-artifacts/tarnik_documents"

# A copy of the suite folder, so that documents can be removed from it. Documents that the build
# has not made yet get a small stand-in of their type.
root="$E2E_TMP/suite"
suite="$root/Arxius_velmora"
mkdir -p "$root"
cp -r "$build/Arxius_velmora" "$suite" || abort "copies the suite folder"
"$python" - "$suite" <<'EOF' || abort "makes stand-ins for the missing documents"
import os, sys, zipfile
suite = sys.argv[1]
def odf(path, mime, body):
    with zipfile.ZipFile(path, "w") as z:
        z.writestr(zipfile.ZipInfo("mimetype"), mime, compress_type=zipfile.ZIP_STORED)
        z.writestr("META-INF/manifest.xml",
            '<?xml version="1.0" encoding="UTF-8"?><manifest:manifest xmlns:manifest='
            '"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0" manifest:version="1.2">'
            '<manifest:file-entry manifest:full-path="/" manifest:media-type="%s"/>'
            '<manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"/>'
            '</manifest:manifest>' % mime, compress_type=zipfile.ZIP_DEFLATED)
        z.writestr("content.xml",
            '<?xml version="1.0" encoding="UTF-8"?><office:document-content xmlns:office='
            '"urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:text='
            '"urn:oasis:names:tc:opendocument:xmlns:text:1.0" office:version="1.2">'
            '<office:automatic-styles/><office:body>%s</office:body></office:document-content>'
            % body, compress_type=zipfile.ZIP_DEFLATED)
text = "application/vnd.oasis.opendocument.text"
stand_ins = {
    "Dades.txt": lambda p: open(p, "w").write("Notes\n"),
    "InformExemTarnik.odt": lambda p: odf(p, text,
        "<office:text><text:p>Exemple d'informe</text:p></office:text>"),
    "InformFitxa.odt": lambda p: odf(p, text,
        "<office:text><text:p>Nom:</text:p><text:p>Observacions:</text:p></office:text>"),
    "T_Tarnik.odp": lambda p: odf(p, "application/vnd.oasis.opendocument.presentation",
        "<office:presentation/>"),
}
for name in ("T_Tarnik.pdf", "P_Tarnik.pdf", "G_Tarnik.pdf"):
    stand_ins[name] = lambda p: open(p, "wb").write(b"%PDF-1.4\n%%EOF\n")
for name, make in stand_ins.items():
    path = os.path.join(suite, name)
    if not os.path.exists(path):
        make(path)
EOF

# The desktop: an application for every type of the suite's documents, and an opener that
# records what it is given.
bin="$E2E_TMP/bin"
opened="$E2E_TMP/opened.log"
e2e_fake_desktop "$bin" "$opened"
export PATH="$bin:$PATH"
documents="$HOME/Documents"

# Started from a folder that holds a suite folder of its own, with the same documents.
planted="$E2E_TMP/elsewhere"
mkdir -p "$planted"
cp -r "$suite" "$planted/Arxius_velmora"
cd "$planted" || abort "no work folder"

start_tarnik() {
    e2e_spawn "$E2E_TMP/tarnik-$1.log" "$suite/Tarnik"
    TARNIK=$E2E_LAST
    WIN=$(e2e_wait_window "$E2E_TARNIK_TITLE" 15) || abort "Tarnik ($1) shows its main window within 15 s"
    sleep 0.5
}
# keys KEY...: the keys, one by one, to the main window.
keys() {
    local k
    xdotool windowactivate --sync "$WIN" 2>/dev/null
    for k in "$@"; do
        xdotool key --clearmodifiers "$k"
        sleep 0.25
    done
}
opener_calls() { [ -f "$opened" ] && wc -l <"$opened" || echo 0; }
last_opened() { tail -n1 "$opened" 2>/dev/null; }
# type_of PATH: the file's type from its content.
type_of() {
    "$python" - "$1" <<'EOF'
import sys, zipfile
p = sys.argv[1]
data = open(p, "rb").read()
if data.startswith(b"%PDF"):
    print("pdf")
elif zipfile.is_zipfile(p):
    print(zipfile.ZipFile(p).read("mimetype").decode())
else:
    data.decode("utf-8")
    print("text")
EOF
}
# first_paragraph ODT: the text of the first paragraph or heading of the document's body.
first_paragraph() {
    "$python" - "$1" <<'EOF'
import sys, zipfile, xml.etree.ElementTree as ET
T = "{urn:oasis:names:tc:opendocument:xmlns:text:1.0}"
O = "{urn:oasis:names:tc:opendocument:xmlns:office:1.0}"
root = ET.fromstring(zipfile.ZipFile(sys.argv[1]).read("content.xml"))
body = root.find(O + "body/" + O + "text")
for e in body.iter():
    if e.tag in (T + "p", T + "h"):
        print("".join(e.itertext()))
        break
EOF
}
# expect_opened LABEL PATH TYPE: the last command handed the opener PATH, an existing file of
# TYPE, as its only argument.
expect_opened() {
    local label=$1 path=$2 type=$3 before=$4
    e2e_wait_for 5 'test "$(opener_calls)" -gt "$before"' ||
        { fail "$label: the opener is called"; return; }
    check "$label: the opener gets \"$path\" alone" test "$(last_opened)" = "1|$path"
    check "$label: an existing file of type $type" test "$(type_of "$path" 2>/dev/null)" = "$type"
}
no_message() { test -z "$(e2e_visible Tarnik)"; }

start_tarnik first
form_sum=$(sha256sum "$suite/InformFitxa.odt" | cut -d' ' -f1)
odt=application/vnd.oasis.opendocument.text
# Each document command through its menu: Arxiu (Alt+A) and Finestra (Alt+F), opened with
# their first entry highlighted.
run_command() {
    local label=$1 path=$2 type=$3
    shift 3
    local before
    before=$(opener_calls)
    keys "$@"
    expect_opened "$label" "$path" "$type" "$before"
    check "$label: no failure message" no_message
}
run_command "Document de text" "$suite/Dades.txt" text alt+a Return
run_command "Exemple" "$suite/InformExemTarnik.odt" "$odt" alt+a Down Right Return
run_command "Fitxa per emplenar" "$documents/Equilibri de solubilitat.odt" "$odt" \
    alt+a Down Right Down Return
run_command "Presentació" "$suite/T_Tarnik.odp" application/vnd.oasis.opendocument.presentation \
    alt+f Return
run_command "Introducció teòrica" "$suite/T_Tarnik.pdf" pdf alt+f Down Return
run_command "Propostes de treball" "$suite/P_Tarnik.pdf" pdf alt+f Down Down Return
run_command "Guia didàctica" "$suite/G_Tarnik.pdf" pdf alt+f Down Down Down Return
check "the form's copy begins with the heading" \
    test "$(first_paragraph "$documents/Equilibri de solubilitat.odt")" = "Equilibri de solubilitat"
run_command "Fitxa per emplenar again" "$documents/Equilibri de solubilitat (2).odt" "$odt" \
    alt+a Down Right Down Return
check "the first copy is still there" test -f "$documents/Equilibri de solubilitat.odt"
check "the shipped form is unchanged" \
    test "$(sha256sum "$suite/InformFitxa.odt" | cut -d' ' -f1)" = "$form_sum"
check "nothing of the planted suite folder was opened" \
    test -z "$(grep -F "$planted" "$opened")"

# A document gone from the suite folder: the failure message, then the program goes on.
rm "$suite/Dades.txt"
before=$(opener_calls)
keys alt+a Return
if box=$(e2e_wait_window Tarnik 5); then
    pass "a missing document shows the failure message"
    sleep 0.3
    e2e_shot failure-message
    xdotool windowactivate --sync "$box" key Return 2>/dev/null
    check "the message closes with its OK button" e2e_wait_until 3 no_message
else
    fail "a missing document shows the failure message within 5 s"
fi
check "the opener was not asked for the missing document" test "$(opener_calls)" -eq "$before"
check "Tarnik still runs" kill -0 "$TARNIK"
run_command "Guia didàctica after the failure" "$suite/G_Tarnik.pdf" pdf \
    alt+f Down Down Down Return

# Help: one window, brought back by the command, loaded anew after closing.
keys alt+j
help=$(e2e_wait_window Ajuda 5) || abort "the help window shows within 5 s"
pass "the help window shows"
sleep 0.5
e2e_shot help-window
e2e_geometry "$help"
hx=$GX hy=$GY hw=$GW hh=$GH
e2e_geometry "$WIN"
check "the help window stands in the right half of the main window (x $hx, width $hw)" \
    test "$hx" -gt $((GX + GW / 2)) -a $((hx + hw)) -le $((GX + GW))
check "the help window is a tall column (${hw} x ${hh})" test "$hh" -gt $((2 * hw))
keys alt+j
sleep 0.5
check "the help command again leaves one help window" test "$(e2e_visible Ajuda | wc -l)" -eq 1
check "and brings it to the front" e2e_wait_for 3 \
    'test "$(xdotool getactivewindow 2>/dev/null)" = "$help"'
xdotool windowactivate --sync "$help" key --clearmodifiers alt+F4 2>/dev/null
check "the help window closes" e2e_wait_for 3 'test -z "$(e2e_visible Ajuda)"'
keys alt+j
help_shows() { e2e_wait_window Ajuda 5 >/dev/null; }
check "the help command opens it again" help_shows
# Closing the main window ends the program, though the help window is open.
xdotool windowactivate --sync "$WIN" key --clearmodifiers alt+F4 2>/dev/null
e2e_wait_exit "$TARNIK" 5
check "closing the main window with the help open ends Tarnik (status $E2E_STATUS)" \
    test "$E2E_STATUS" -eq 0

# Sortir, with the help window open.
start_tarnik sortir
keys alt+j
check "the help window shows before Sortir" help_shows
keys alt+a Down Down Down Return
e2e_wait_exit "$TARNIK" 5
check "Sortir ends Tarnik at once (status $E2E_STATUS)" test "$E2E_STATUS" -eq 0
check "no window of Tarnik stays" test -z "$(e2e_visible "$E2E_TARNIK_TITLE")$(e2e_visible Ajuda)"

e2e_finish
