/*
 * Runs the window's document, exit and help commands against fake services and checks what those
 * services recorded. A document command turns the suite root into a path and passes it to the
 * desktop or the report service; when that service fails, one message appears and the program
 * stays up. The help command loads a single window that lives inside the main window, sized by the
 * display scale and filled with the help text. The closing part splits that text into lines and
 * rebuilds its sections, so that they can be compared with the expected headings and entries. In
 * the fakes an exit status of -1 means that nothing has ended the program yet.
 */
#include "simulation/ui/documents.h"
#include "simulation/ui/frm_ajuda.h"
#include "simulation/ui/help_text.h"
#include "simulation/ui/solubilitat.h"
#include "simulation/ui/substance_commands.h"
#include "tests/simulation/scene_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace velmora::simulation {
namespace {

// Has no closing slash, because InSuite puts one in front of the suite folder.
constexpr const char* Root = "/opt/velmora";

/// The loaded main window with its suite root set, as the program's wiring leaves it.
struct DocumentWindow : SceneWindow {
    // The root is assigned after the base class is constructed, so nothing in that constructor can
    // depend on it. A scale of 1 is the 1024 pixel layout.
    explicit DocumentWindow(float scale = 1.0f) : SceneWindow(7, scale) { w.SuiteRoot = Root; }
};

// Joins the path by hand instead of asking SuiteDocument, so a mistake there cannot repeat itself
// in the expected value. "Dades.txt" gives "/opt/velmora/Arxius_velmora/Dades.txt".
std::string InSuite(const std::string& name) {
    return std::string(Root) + "/Arxius_velmora/" + name;
}

TEST(SuitePaths, OneSlashBetweenTheRootAndTheSuiteFolder) {
    struct Case {
        const char* Name;
        const char* Root;
        const char* WithSlash;
        const char* Report;
    };
    // The last two rows show that the root has to be judged before its slash is added: an empty
    // root becomes "/", which could no longer be told from the real root folder of the first row,
    // yet its report path must be empty.
    const Case cases[] = {
        {"the root folder", "/", "/", "/Arxius_velmora/InformFitxa.odt"},
        {"a folder", "/home/alumne/velmora", "/home/alumne/velmora/",
         "/home/alumne/velmora/Arxius_velmora/InformFitxa.odt"},
        {"a folder given with its slash", "/opt/velmora/", "/opt/velmora/",
         "/opt/velmora/Arxius_velmora/InformFitxa.odt"},
        // Never under the current folder.
        {"a relative folder", "velmora", "velmora/", ""},
        {"no folder", "", "/", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(CurrentDirWithSlash(c.Root), c.WithSlash);
        DocumentWindow d;
        d.w.SuiteRoot = c.Root;
        EXPECT_EQ(SuiteDocument(d.w, BlankReport), c.Report);
    }
}

using Command = void (*)(Solubilitat&);

// Both report kinds reach the same service; they differ in the heading passed along with the path,
// which is empty for Report.
enum class Via { Desktop, Report, ReportWithHeading };

struct DocumentCase {
    const char* Name;
    Command Run;
    const char* Document;
    Via Service;
};

// Shared by the success and the failure test. The failure test chooses the expected clipboard by
// comparing Run, so a new command that writes to the clipboard needs its own branch there.
const DocumentCase DocumentCommands[] = {
    {"Document de text", ArxiuText_Click, "Dades.txt", Via::Desktop},
    {"Exemple", ArxiuInformExem_Click, "InformExemTarnik.odt", Via::Report},
    {"Fitxa per emplenar", ArxiuInformFitxa_Click, "InformFitxa.odt", Via::ReportWithHeading},
    {"Presentació", FinPre_Click, "T_Tarnik.odp", Via::Desktop},
    {"Introducció teòrica", FinTeo_Click, "T_Tarnik.pdf", Via::Desktop},
    {"Propostes de treball", FinProp_Click, "P_Tarnik.pdf", Via::Desktop},
    {"Guia didàctica", FinGuia_Click, "G_Tarnik.pdf", Via::Desktop},
};

TEST(DocumentCommands, EachOpensItsDocumentOfTheSuiteFolderThroughItsService) {
    for (const DocumentCase& c : DocumentCommands) {
        SCOPED_TRACE(c.Name);
        // A new window for each row starts with empty records, which lets the checks below demand
        // exactly one opening.
        DocumentWindow d;
        c.Run(d.w);
        const std::string path = InSuite(c.Document);
        switch (c.Service) {
        case Via::Desktop:
            // Comparing the whole list checks the path and also that the document was opened once.
            EXPECT_EQ(d.fx.Desktop.Opened, std::vector<std::string>{path});
            EXPECT_TRUE(d.fx.Reports.Opened.empty());
            break;
        case Via::Report:
        case Via::ReportWithHeading: {
            const std::string heading = c.Service == Via::Report ? "" : "Equilibri de solubilitat";
            // Stops the test here if nothing was recorded, since the next lines read element 0.
            ASSERT_EQ(d.fx.Reports.Opened.size(), 1u);
            EXPECT_EQ(d.fx.Reports.Opened[0].first, path);
            EXPECT_EQ(d.fx.Reports.Opened[0].second, heading);
            EXPECT_TRUE(d.fx.Desktop.Opened.empty());
            break;
        }
        }
        EXPECT_TRUE(d.fx.Messages.Messages.empty());
    }
}

TEST(DocumentCommands, AFailureShowsOneMessageAndTheProgramGoesOn) {
    for (const DocumentCase& c : DocumentCommands) {
        SCOPED_TRACE(c.Name);
        DocumentWindow d;
        // Both services are told to fail, so the loop need not know which one a row uses. The
        // failure has to last for both runs of the command, because a second message is expected
        // after the second.
        d.fx.Desktop.Next = toolkit::Result::Failure("No s'ha trobat el document");
        d.fx.Reports.Next = toolkit::Result::Failure("Cap aplicació obre el document");
        // Starting from a text that no command writes separates a clipboard that was cleared
        // (ArxiuText) from one that was left alone.
        d.fx.Clip.Text = "el que hi havia";
        c.Run(d.w);
        ASSERT_EQ(d.fx.Messages.Messages.size(), 1u);
        EXPECT_EQ(d.fx.Messages.Messages[0].Text, "El procés requerit ha fallat");
        EXPECT_EQ(d.fx.Messages.Messages[0].Title, "Tarnik");
        EXPECT_EQ(d.fx.Messages.Messages[0].Icon, toolkit::MessageIcon::None);
        EXPECT_EQ(d.fx.Windows.ExitStatus, -1) << "the program must not end";
        // What the command did before it failed stays done; the others leave the clipboard.
        const std::string clipboard = c.Run == ArxiuText_Click          ? ""
                                      : c.Run == ArxiuInformFitxa_Click ? "Equilibri de solubilitat"
                                                                        : "el que hi havia";
        EXPECT_EQ(d.fx.Clip.Text, clipboard);
        // The same command again is asked of its service anew.
        c.Run(d.w);
        EXPECT_EQ(d.fx.Messages.Messages.size(), 2u);
        // The fakes record failed attempts too. Adding both lists works for any row: a command
        // uses one service, giving 2 + 0 or 0 + 2.
        EXPECT_EQ(d.fx.Desktop.Opened.size() + d.fx.Reports.Opened.size(), 2u);
    }
}

TEST(DocumentCommands, MenusOpenTheDocumentsInEveryPhase) {
    DocumentWindow d;
    SolidKCl_Click(d.w);
    d.w.AccionsLiquid.Choose();
    // Lets the started clock run for a while, so the entries are chosen while ions are already
    // dissolving.
    d.fx.Scheduler.Advance(500);
    for (const char* entry : {"ArxiuText", "ArxiuInformExem", "ArxiuInformFitxa", "FinPre",
                              "FinTeo", "FinProp", "FinGuia"}) {
        SCOPED_TRACE(entry);
        d.w.FindMenu(entry)->Choose();
    }
    // One window serves the whole loop, so the records add up: of the seven entries, the two
    // ArxiuInform ones go to the report service and the other five to the desktop.
    EXPECT_EQ(d.fx.Desktop.Opened.size(), 5u);
    EXPECT_EQ(d.fx.Reports.Opened.size(), 2u);
    d.w.mnuAjuda.Choose();
    EXPECT_TRUE(d.w.HelpWindow.Visible());
}

TEST(Sortir, EndsTheProgramAtOnceAlsoWithTheHelpOpenAndTheClockRunning) {
    DocumentWindow d;
    SolidKCl_Click(d.w);
    d.w.AccionsLiquid.Choose();
    d.w.mnuAjuda.Choose();
    d.w.ArxiuSortir.Choose();
    // Zero is a normal exit and differs from the initial -1, so this proves that the exit was
    // requested despite the open help window and the running clock.
    EXPECT_EQ(d.fx.Windows.ExitStatus, 0);
}

TEST(HelpWindow, LayoutFollowsTheDisplayScaleAlways) {
    struct Case {
        const char* Name;
        float Scale;
        float Left, Top, Width, Height, TextWidth, TextHeight, FontSize;
    };
    // The expected values are the 1024 pixel row times the scale, and the scale is the pixel width
    // over 1024: 800 / 1024 = 0.78125, so Left is 10250 * 0.78125 = 8007.8125 and the font size
    // 7.8125.
    const Case cases[] = {
        {"800 pixels", 0.78125f, 8007.8125f, 359.375f, 3984.375f, 8265.625f, 3906.25f, 7835.9375f,
         7.8125f},
        {"1024 pixels", 1, 10250, 460, 5100, 10580, 5000, 10030, 10},
        {"1152 pixels", 1.125f, 11531.25f, 517.5f, 5737.5f, 11902.5f, 5625, 11283.75f, 11.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        DocumentWindow d(c.Scale);
        d.w.mnuAjuda.Choose();
        const frmAjuda& help = d.w.HelpWindow;
        EXPECT_FLOAT_EQ(help.Left(), c.Left);
        EXPECT_FLOAT_EQ(help.Top(), c.Top);
        EXPECT_FLOAT_EQ(help.Width(), c.Width);
        EXPECT_FLOAT_EQ(help.Height(), c.Height);
        const toolkit::TextBox& text = help.txtAjuda;
        EXPECT_EQ(text.Left(), 0);
        EXPECT_EQ(text.Top(), 0);
        EXPECT_FLOAT_EQ(text.Width(), c.TextWidth);
        EXPECT_FLOAT_EQ(text.Height(), c.TextHeight);
        EXPECT_FLOAT_EQ(text.Font().Size, c.FontSize);
        EXPECT_EQ(text.Font().Name, "Arial");
        EXPECT_EQ(text.BackColor(), toolkit::Rgb(250, 235, 255));
        EXPECT_TRUE(text.Visible());
        EXPECT_TRUE(text.MultiLine());
        EXPECT_EQ(text.ScrollBars(), toolkit::ScrollBarsKind::Vertical);
        EXPECT_EQ(help.Caption(), "Ajuda");
        EXPECT_EQ(help.BorderStyle(), toolkit::FormBorderStyle::FixedSingle);
        EXPECT_FALSE(help.MaxButton());
        EXPECT_FALSE(help.MinButton());
        EXPECT_EQ(help.PlacedOver(), &d.w);
    }
}

TEST(HelpWindow, OneAtATimeComesForwardAndLoadsAnewAfterClosing) {
    DocumentWindow d;
    d.w.mnuAjuda.Choose();
    // The reference remains usable after Unload below, because closing discards the window's
    // contents and not the object.
    frmAjuda& help = d.w.HelpWindow;
    ASSERT_TRUE(help.Visible());
    EXPECT_EQ(help.txtAjuda.Text(), HelpText());

    // Open: the user's edits stay, and the same window comes forward again.
    help.txtAjuda.SetText("les meves notes");
    d.w.mnuAjuda.Choose();
    EXPECT_EQ(help.txtAjuda.Text(), "les meves notes");
    // Shown gains an entry even when the window is already visible; the second one is the evidence
    // that it was brought forward.
    EXPECT_EQ(std::count(d.fx.Windows.Shown.begin(), d.fx.Windows.Shown.end(), "frmAjuda"), 2);

    // Closed by the user: the next use loads it anew and the edits are gone.
    help.Unload();
    EXPECT_FALSE(help.Visible());
    d.w.mnuAjuda.Choose();
    EXPECT_TRUE(help.Visible());
    EXPECT_EQ(help.txtAjuda.Text(), HelpText());
    // The main window keeps running meanwhile.
    EXPECT_TRUE(d.w.Visible());
    EXPECT_EQ(d.fx.Windows.ExitStatus, -1);
}

// Splits the text at CR LF. The piece after the last break is added too, so a text ending in CR LF
// would yield an empty last line, which the final check of the next test rejects.
std::vector<std::string> HelpLines() {
    std::vector<std::string> lines;
    const std::string& text = HelpText();
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(text.substr(start, end - start));
    }
    lines.push_back(text.substr(start));
    return lines;
}

TEST(HelpText, SectionsByMenuInTheOrderOfTheMenuBar) {
    const std::string& text = HelpText();
    // Accepts 2500 to 2800 bytes; accented letters take two bytes each in UTF-8, so this is more
    // than the number of characters.
    EXPECT_NEAR(static_cast<double>(text.size()), 2650, 150) << "bytes of UTF-8";
    // Lines end in CR LF only.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << "a bare line feed at " << i;
        }
    }
    const std::vector<std::string> lines = HelpLines();
    const std::vector<std::string> opening(lines.begin(), lines.begin() + 6);
    EXPECT_EQ(opening, (std::vector<std::string>{"", "Arxiu (Alt -A):", "", "-- Document de text: ",
                                                 "    Obre un document en el que es poden ",
                                                 "    fer anotacions."}));

    // Headings in menu order, each after two empty lines (the first after the opening one) and
    // before one; the entries of each section as the menus name them.
    const std::vector<std::string> headings = {
        "Arxiu (Alt -A):", "Accions (Alt-C):", "Eines (Alt -E):", "Sòlid (Alt-S):",
        "Finestra (Alt -F):"};
    const std::vector<std::vector<std::string>> entries = {
        {"Document de text", "Elaboració d'informe (Word)"},
        {"Tornar a situació inicial", "Afegir aigua", "Congelar/Descongelar imatge",
         "Marcar/Desmarcar partícules"},
        {"Nombre de partícules", "Diàmetre", "Cronòmetre"},
        {"Sòlid"},
        {"Presentació", "Introducció teòrica", "Propostes de treball", "Guia didàctica"},
    };
    // A heading opens a new list in seenEntries and later entries go to its back, so both vectors
    // grow together and index n means the same section in each.
    std::vector<std::string> seenHeadings;
    std::vector<std::vector<std::string>> seenEntries;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        SCOPED_TRACE("line " + std::to_string(i) + ": \"" + line + "\"");
        if (line.empty()) {
            continue;
        }
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix. Entries and descriptions are tried first, and whatever remains counts as a
        // heading.
        if (line.rfind("-- ", 0) == 0) {
            ASSERT_FALSE(seenEntries.empty());
            // The name lies between the three-character marker and the last colon: in "-- Document
            // de text: " the colon is at 19, so 16 characters are taken from position 3. Only
            // blanks may follow the colon.
            const std::size_t colon = line.rfind(':');
            ASSERT_NE(colon, std::string::npos);
            EXPECT_TRUE(line.substr(colon + 1).find_first_not_of(' ') == std::string::npos);
            seenEntries.back().push_back(line.substr(3, colon - 3));
            EXPECT_TRUE(lines[i - 1].empty()) << "an empty line before each entry";
            ASSERT_LT(i + 1, lines.size());
            EXPECT_EQ(lines[i + 1].rfind("    ", 0), 0u) << "a description follows its entry";
        } else if (line.rfind("    ", 0) == 0) {
            ASSERT_FALSE(lines[i - 1].empty()) << "a description line belongs to an entry";
            // The indent is exactly four blanks; a fifth would show here.
            EXPECT_NE(line[4], ' ');
        } else {
            seenHeadings.push_back(line);
            seenEntries.emplace_back();
            const std::size_t blanks = seenHeadings.size() == 1 ? 1 : 2;
            for (std::size_t b = 1; b <= blanks; ++b) {
                EXPECT_TRUE(lines[i - b].empty()) << "empty lines before a heading";
            }
            // Rejects one empty line too many. The index guard matters for the first heading,
            // where i = 1 and blanks = 1 would otherwise read before the start of the vector.
            EXPECT_FALSE(i >= blanks + 1 && lines[i - blanks - 1].empty());
            EXPECT_TRUE(lines[i + 1].empty()) << "an empty line after a heading";
        }
    }
    EXPECT_EQ(seenHeadings, headings);
    EXPECT_EQ(seenEntries, entries);
    EXPECT_FALSE(lines.back().empty()) << "the text ends with its last description";
}

} // namespace
} // namespace velmora::simulation
