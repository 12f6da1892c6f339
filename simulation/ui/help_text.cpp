/*
 * Holds the help text as a fixed table of lines and hands it out as one string. The table is
 * joined the first time HelpText is called, and later calls return the same object. The table's
 * length is deduced from its entries and the join loop takes its bound from it, so a line can be
 * added or removed without changing a count. The help window asks for the text when it loads and
 * puts it in its text box.
 */
#include "simulation/ui/help_text.h"

#include <array>
#include <string_view>

namespace velmora::simulation {

namespace {

/// One entry per line; the lines that end in a blank keep it.
constexpr std::array HelpLines = {
    std::string_view{""},
    std::string_view{"Arxiu (Alt -A):"},
    std::string_view{""},
    std::string_view{"-- Document de text: "},
    std::string_view{"    Obre un document en el que es poden "},
    std::string_view{"    fer anotacions."},
    std::string_view{""},
    std::string_view{"-- Elaboració d'informe (Word):"},
    std::string_view{"    Conté un exemple de com es poden"},
    std::string_view{"    respondre les qüestions o redactar"},
    std::string_view{"    l'informe de les experiències de les"},
    std::string_view{"    \"Propostes de treball\", i també una"},
    std::string_view{"    fitxa en blanc per fer-ho vosaltres,"},
    std::string_view{"    que s'obre com una còpia nova a la"},
    std::string_view{"    carpeta de documents."},
    std::string_view{"    Si voleu conservar els fitxers que"},
    std::string_view{"    ja heu fet, deseu-los amb un altre"},
    std::string_view{"    nom: el fitxer inicial, amb el seu"},
    std::string_view{"    nom, ha de quedar disponible per a"},
    std::string_view{"    les vegades següents."},
    std::string_view{""},
    std::string_view{""},
    std::string_view{"Accions (Alt-C):"},
    std::string_view{""},
    std::string_view{"-- Tornar a situació inicial:"},
    std::string_view{"    Atura la simulació i torna a la"},
    std::string_view{"    situació de partida: el recipient"},
    std::string_view{"    buit, sense aigua i sense sòlid."},
    std::string_view{""},
    std::string_view{"-- Afegir aigua:"},
    std::string_view{"    Posa l'aigua al recipient perquè el"},
    std::string_view{"    sòlid pugui començar a dissoldre's."},
    std::string_view{"    Abans cal haver triat el sòlid."},
    std::string_view{""},
    std::string_view{"-- Congelar/Descongelar imatge:"},
    std::string_view{"    Deixa aturada la imatge per veure"},
    std::string_view{"    com són les partícules en un moment"},
    std::string_view{"    donat, o bé en reprèn el moviment."},
    std::string_view{""},
    std::string_view{"-- Marcar/Desmarcar partícules:"},
    std::string_view{"    Cal activar-ho per canviar el color"},
    std::string_view{"    de les partícules: d'una en una,"},
    std::string_view{"    fent-hi clic a sobre; totes les de la"},
    std::string_view{"    dissolució o totes les del sòlid; o"},
    std::string_view{"    bé tornar-les totes al color"},
    std::string_view{"    predeterminat."},
    std::string_view{""},
    std::string_view{""},
    std::string_view{"Eines (Alt -E):"},
    std::string_view{""},
    std::string_view{"-- Nombre de partícules:"},
    std::string_view{"    Augmenta o disminueix el nombre de"},
    std::string_view{"    partícules de cada costat del sòlid."},
    std::string_view{"    També serveix per ajustar la"},
    std::string_view{"    velocitat de la simulació a la que"},
    std::string_view{"    pot assolir l'ordinador."},
    std::string_view{""},
    std::string_view{"-- Diàmetre:"},
    std::string_view{"    Amb diàmetres grans es veuen millor"},
    std::string_view{"    els detalls; amb diàmetres petits el"},
    std::string_view{"    model reflecteix millor la teoria"},
    std::string_view{"    cinètica. Les opcions per afinar, (+)"},
    std::string_view{"    i (-), canvien una mica el diàmetre"},
    std::string_view{"    per evitar deformacions amb algunes"},
    std::string_view{"    resolucions de pantalla."},
    std::string_view{""},
    std::string_view{"-- Cronòmetre:"},
    std::string_view{"    Mesura el temps que duren algunes"},
    std::string_view{"    experiències. Cal posar-lo en marxa"},
    std::string_view{"    al començament, perquè el menú Eines"},
    std::string_view{"    queda desactivat mentre dura"},
    std::string_view{"    l'experiència."},
    std::string_view{""},
    std::string_view{""},
    std::string_view{"Sòlid (Alt-S):"},
    std::string_view{""},
    std::string_view{"-- Sòlid:"},
    std::string_view{"    Es pot triar el sòlid entre el"},
    std::string_view{"    clorur, el bromur i el iodur de"},
    std::string_view{"    potassi."},
    std::string_view{""},
    std::string_view{""},
    std::string_view{"Finestra (Alt -F):"},
    std::string_view{""},
    std::string_view{"-- Presentació:"},
    std::string_view{"    Un resum, en forma de diapositives,"},
    std::string_view{"    d'alguns conceptes en què es basa el"},
    std::string_view{"    model."},
    std::string_view{""},
    std::string_view{"-- Introducció teòrica:"},
    std::string_view{"    Un fitxer PDF que explica els"},
    std::string_view{"    conceptes principals que cal"},
    std::string_view{"    conèixer per treballar amb el model."},
    std::string_view{""},
    std::string_view{"-- Propostes de treball:"},
    std::string_view{"    Un fitxer PDF amb un recull"},
    std::string_view{"    d'experiències per fer amb el model."},
    std::string_view{""},
    std::string_view{"-- Guia didàctica:"},
    std::string_view{"    Un fitxer PDF amb orientacions sobre"},
    std::string_view{"    com s'ha construït el model i com es"},
    std::string_view{"    pot fer servir."},
};

// Puts the separator between lines, not after them: n lines give n - 1 CR LF pairs, and the text
// ends with the last line itself. The three lines "", "Arxiu (Alt -A):" and "" would give CR LF,
// the heading, CR LF.
std::string JoinLines() {
    std::string text;
    for (std::size_t i = 0; i < HelpLines.size(); ++i) {
        // The test is on the index and not on whether the text is still empty. The first entry is
        // an empty line, so at i = 1 nothing has been written yet; a test for empty text would
        // skip that break and lose the blank line at the top.
        if (i > 0) {
            // An empty entry therefore leaves two pairs in a row, which shows as one blank line
            // between commands. Two empty entries leave three pairs, the two blank lines between
            // sections.
            text += "\r\n";
        }
        // The line is added as it stands, so the indent of four blanks and blanks at its end
        // survive. Nothing is wrapped here: the line breaks are those of the table.
        text += HelpLines[i];
    }
    return text;
}

} // namespace

// The reference stays valid until the program's static objects are destroyed, so a caller may keep
// it while the program runs. It is const because all callers share the one string.
const std::string& HelpText() {
    // Built on the first call and not at program start. The language runs this initialisation once
    // even if several threads arrive together; if it throws, the next call tries again.
    static const std::string text = JoinLines();
    return text;
}

} // namespace velmora::simulation
