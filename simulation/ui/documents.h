#pragma once
// The commands of the "Arxiu" and "Finestra" menus and the help command: the documents and the
// help that come with the suite, and leaving the program. A document command that cannot open
// its document shows the failure message, with one OK button and the program's title, and the
// program goes on; what the command did before the failure stays done.
#include <string>

namespace velmora::simulation {

class Solubilitat;

/// The documents of the suite folder, by file name.
inline constexpr const char* TextDocument = "Dades.txt";
inline constexpr const char* WorkedReport = "InformExemTarnik.odt";
inline constexpr const char* BlankReport = "InformFitxa.odt";
inline constexpr const char* Presentation = "T_Tarnik.odp";
inline constexpr const char* TheoryDocument = "T_Tarnik.pdf";
inline constexpr const char* ProposalsDocument = "P_Tarnik.pdf";
inline constexpr const char* GuideDocument = "G_Tarnik.pdf";

/// What every document command shows when the document could not be opened.
inline constexpr const char* DocumentFailureText = "El procés requerit ha fallat";
/// The heading that the blank report form gets as its first line (and the clipboard holds).
inline constexpr const char* ReportHeading = "Equilibri de solubilitat";

/// A folder path ending in exactly one "/": a path that already ends in one (the root "/") is
/// returned unchanged, any other gets one. `folder` is the suite root, the folder that holds
/// the suite folder, found from the program's own location (never the current folder).
std::string CurrentDirWithSlash(const std::string& folder);

/// The absolute path of a document of the suite folder: CurrentDirWithSlash(SuiteRoot) followed
/// by "Arxius_velmora/" and the name. Without an absolute suite root there is no such path
/// (empty), and opening it fails.
std::string SuiteDocument(const Solubilitat& w, const std::string& name);

/// "Sortir": ends the program at once; every window closes, nothing is saved. Documents opened
/// by the commands below stay open in their applications.
void ArxiuSortir_Click(Solubilitat& w);
/// "Document de text": empties the clipboard, then opens the notes document with the desktop's
/// default application for it.
void ArxiuText_Click(Solubilitat& w);
/// "Exemple": opens the worked report in the word processor.
void ArxiuInformExem_Click(Solubilitat& w);
/// "Fitxa per emplenar": puts the heading on the clipboard, then opens a copy of the blank
/// report form of the user's own in the word processor, the heading as its first line.
void ArxiuInformFitxa_Click(Solubilitat& w);
/// "Presentació", "Introducció teòrica", "Propostes de treball", "Guia didàctica": the teaching
/// documents, each with the desktop's default application for it.
void FinPre_Click(Solubilitat& w);
void FinTeo_Click(Solubilitat& w);
void FinProp_Click(Solubilitat& w);
void FinGuia_Click(Solubilitat& w);
/// "Ajuda": shows the help window, loading it when it is not loaded; an open one comes to the
/// front and keeps what it shows.
void mnuAjuda_Click(Solubilitat& w);

} // namespace velmora::simulation
