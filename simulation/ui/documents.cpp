#include "simulation/ui/documents.h"

#include "simulation/ui/solubilitat.h"

namespace velmora::simulation {

namespace {

/// The failure message's caption: the program's own name.
constexpr const char* ProgramTitle = "Tarnik";
constexpr const char* SuiteFolderName = "Arxius_velmora/";

void ShowFailure(Solubilitat& w) {
    w.Env().Messages->Show(DocumentFailureText, ProgramTitle, toolkit::MessageIcon::None);
}

/// A document opened with the desktop's default application for its type.
void OpenWithDesktop(Solubilitat& w, const char* name) {
    toolkit::Shell* desktop = w.Env().Desktop;
    if (desktop == nullptr || !desktop->OpenDocument(SuiteDocument(w, name)).Ok) {
        ShowFailure(w);
    }
}

} // namespace

std::string CurrentDirWithSlash(const std::string& folder) {
    if (!folder.empty() && folder.back() == '/') {
        return folder;
    }
    return folder + "/";
}

std::string SuiteDocument(const Solubilitat& w, const std::string& name) {
    // A relative path would depend on where the program was started from.
    if (w.SuiteRoot.empty() || w.SuiteRoot.front() != '/') {
        return {};
    }
    return CurrentDirWithSlash(w.SuiteRoot) + SuiteFolderName + name;
}

void ArxiuSortir_Click(Solubilitat& w) {
    w.EndProgram(0);
}

void ArxiuText_Click(Solubilitat& w) {
    // Emptied first, whether or not the document then opens.
    w.Env().Clip->Clear();
    w.Env().Clip->SetText("");
    OpenWithDesktop(w, TextDocument);
}

void ArxiuInformExem_Click(Solubilitat& w) {
    toolkit::ReportEditor* editor = w.Env().Reports;
    if (editor == nullptr || !editor->Open(SuiteDocument(w, WorkedReport)).Ok) {
        ShowFailure(w);
    }
}

void ArxiuInformFitxa_Click(Solubilitat& w) {
    // The heading stays on the clipboard also when the form then fails to open.
    w.Env().Clip->Clear();
    w.Env().Clip->SetText(ReportHeading);
    toolkit::ReportEditor* editor = w.Env().Reports;
    if (editor == nullptr ||
        !editor->OpenWithHeading(SuiteDocument(w, BlankReport), ReportHeading).Ok) {
        ShowFailure(w);
    }
}

void FinPre_Click(Solubilitat& w) {
    OpenWithDesktop(w, Presentation);
}

void FinTeo_Click(Solubilitat& w) {
    OpenWithDesktop(w, TheoryDocument);
}

void FinProp_Click(Solubilitat& w) {
    OpenWithDesktop(w, ProposalsDocument);
}

void FinGuia_Click(Solubilitat& w) {
    OpenWithDesktop(w, GuideDocument);
}

void mnuAjuda_Click(Solubilitat& w) {
    // Show loads the form only when it is not loaded; a shown one comes to the front.
    w.HelpWindow.Show();
}

} // namespace velmora::simulation
