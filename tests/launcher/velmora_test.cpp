/*
 * Tests the launcher window against fake services: its layout at three display scales, panels,
 * hover borders, program launch, gas timer, keys and ways out. A test opens the window through the
 * fixture, drives it by control or menu name, then reads the window's own fields and what the
 * fakes recorded. The fixture's environment and recording shell outlive the windows opened in a
 * test, so loops that open several must reset whatever an earlier round left in them. The leaving
 * test swaps in its own window host, because it has to look at the disk at the moment the program
 * ends.
 */
#include "launcher/velmora.h"
#include "tests/fakes/fake_services.h"
#include "tests/support/menu_keys.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace velmora {
namespace {

using launcher::LauncherScale;
using launcher::Velmora;

/// Starts programs as the fake shell does, and notes the application pointer at that moment.
struct RecordingShell final : toolkit::Shell {
    // Keeps a reference to the host, since the pointer shape has to be read while a start is in
    // progress; the host must outlive the shell.
    explicit RecordingShell(fakes::FakeWindowHost& host) : host(host) {}
    fakes::FakeWindowHost& host;
    struct Start {
        std::string Program, Folder;
        toolkit::MousePointer PointerMeanwhile;
    };
    std::vector<Start> Started;
    // The answer to both kinds of call; it stays in force until a test assigns another.
    toolkit::Result Next = toolkit::Result::Success();
    toolkit::Result OpenDocument(const std::string&) override { return Next; }
    toolkit::Result StartProgram(const std::string& program, const std::string& folder) override {
        // Recorded before the result is returned, so a start that fails is counted too.
        Started.push_back({program, folder, host.AppPointer});
        return Next;
    }
};

/// Ends the program as the fake host does, and notes whether the budget file was still there.
struct EndRecorder final : toolkit::WindowHost {
    std::string BudgetPath;
    // -1 means that EndProgram has not been called; a normal exit brings 0.
    int ExitStatus = -1;
    bool FileAtEnd = false;
    void ShowForm(toolkit::Form&) override {}
    void CloseForm(toolkit::Form&) override {}
    void EndProgram(int status) override {
        ExitStatus = status;
        // Checked inside the call because the order matters: looked at afterwards, a file deleted
        // too late would seem the same as one deleted in time.
        FileAtEnd = std::filesystem::exists(BudgetPath);
    }
    void SetApplicationPointer(toolkit::MousePointer) override {}
};

// Member order matters: the shell binds to the host inside fx, so fx comes first, and menu comes
// last so that the window is destroyed while everything it was given still exists.
struct MenuWindow : ::testing::Test {
    fakes::FakeEnvironment fx;
    RecordingShell shell{fx.Windows};
    LauncherScale scale;
    // The default names a folder that is not expected to exist, so tests that don't care about the
    // budget file leave none behind. The path goes in when the window is built, so a test must
    // change it before Open.
    std::string budgetPath = "/nonexistent/Optim_boles.txt";
    std::unique_ptr<Velmora> menu;

    /// Opens the window at a display scale, as the benchmark does when it ends.
    Velmora& Open(float factor = 1, bool scaled = false) {
        scale = {factor, scaled};
        fx.Env.Desktop = &shell;
        // The new window is built before the assignment destroys the old one, so both exist for a
        // moment. A reference returned by an earlier Open is dead after this line.
        menu = std::make_unique<Velmora>(fx.Env, scale, "/suite", budgetPath);
        menu->Show();
        return *menu;
    }
    /// Clicks a control or chooses a menu entry by name.
    void Use(const std::string& name) {
        // Menu entries are looked up first, so a name shared with a control would choose the
        // entry. A name that is no entry must belong to a control, as the result of Find is used
        // directly.
        if (toolkit::MenuItem* item = menu->FindMenu(name)) {
            item->Choose();
        } else {
            menu->Find(name)->Click();
        }
    }
    /// Moves the pointer over a control, or over the window's background ("Velmora").
    void Hover(const std::string& name) {
        // The coordinates are arbitrary: the tests depend on which object receives the move, not
        // on where.
        if (name == "Velmora") {
            menu->MouseMove(0, 0, 100, 100);
        } else {
            menu->Find(name)->MouseMove(0, 0, 10, 10);
        }
    }
    // Index of a control in the window's child list, found by address; a higher index counts as
    // further in front. A control that is not in the list gets the list's size, which is above
    // every real place.
    long StackPlace(const toolkit::Control& c) {
        const auto children = menu->Children(nullptr);
        return std::find(children.begin(), children.end(), &c) - children.begin();
    }
};

TEST_F(MenuWindow, LoadLaysOutTheTitlePageAndStartsTheGas) {
    Velmora& m = Open();
    EXPECT_EQ(m.State(), toolkit::WindowState::Maximized);
    EXPECT_EQ(m.Caption(), "Velmora");
    EXPECT_EQ(m.Picture(), "/suite/Arxius_velmora/Aigua.jpg");

    // Gathering the captions first lets one comparison check their number, text and order.
    std::vector<std::string> bar;
    for (const auto& item : m.MenuBar()) {
        bar.push_back(item->Caption());
    }
    EXPECT_EQ(bar, (std::vector<std::string>{"&Opcions", "Equilibri de solubilitat",
                                             "Recomanacions d'ús", "Sobre aquest treball...."}));
    // An ASSERT, because the next lines index both entries and must not run on a shorter list.
    ASSERT_EQ(m.mnuOpcions.Children().size(), 2u);
    EXPECT_EQ(m.mnuOpcions.Children()[0]->Caption(), "Minimitzar");
    EXPECT_EQ(m.mnuOpcions.Children()[1]->Caption(), "Sortir");

    EXPECT_EQ(m.lblSubtitol.Caption(), "Equilibri de solubilitat");
    EXPECT_EQ(m.lblSubtitol.Left(), 2000);
    EXPECT_EQ(m.lblSubtitol.Font().Size, 32);
    EXPECT_EQ(m.lblSubtitol.Pointer(), toolkit::MousePointer::Custom);
    EXPECT_EQ(m.lblTitol.Caption(), "Model basat en la teoria cineticomolecular");
    EXPECT_EQ(m.lblTitol.Top(), 5200);
    EXPECT_EQ(m.lblFi.Caption(), "Fi ");
    EXPECT_EQ(m.lblFi.Top(), 8400);
    EXPECT_EQ(m.lblSubtitol.BorderStyle(), 0);
    EXPECT_EQ(m.lblFi.BorderStyle(), 0);
    EXPECT_EQ(m.shpDecorB.Left(), 4600);
    EXPECT_FALSE(m.shpMenu.Visible());

    const std::vector<const toolkit::Control*> panels{&m.picSobre, &m.cmdSobre, &m.picRecom,
                                                      &m.cmdRecom};
    for (const toolkit::Control* c : panels) {
        EXPECT_FALSE(c->Visible()) << c->Name();
    }
    EXPECT_GT(StackPlace(m.cmdSobre), StackPlace(m.picSobre)) << "Tancar lies over its panel";
    EXPECT_GT(StackPlace(m.cmdRecom), StackPlace(m.picRecom)) << "Tancar lies over its panel";
    EXPECT_EQ(m.cmdSobre.Caption(), "Tancar");

    EXPECT_EQ(m.Caja.BackColor(), toolkit::Rgb(175, 255, 210));
    EXPECT_EQ(m.Gas.ParticleCount, 100);
    // 100 particles use circles 0 to 99, so 99 is the last one shown and 100 the first one left
    // hidden.
    EXPECT_TRUE(m.Gas.Cercle[99].Visible());
    EXPECT_FALSE(m.Gas.Cercle[100].Visible());
    EXPECT_TRUE(fx.Scheduler.IsArmed(m.tmrRellotge));
    EXPECT_EQ(m.tmrRellotge.Interval(), 50);
}

TEST_F(MenuWindow, TheLayoutScalesWithTheScreenAndPicksItsPanelPictures) {
    // One number often serves two checks: canvas is both width and height, box is both width and
    // depth, and depthX also stands for DepthY.
    struct Case {
        const char* name;
        float factor;
        bool scaled;
        float canvas, canvasLeft, canvasTop, diameter, box, depthX, sobreWidth, cmdSobreLeft;
        const char* sobre;
        const char* recom;
    };
    // Scaled values are the first row times the factor: 1152/1024 = 1.125 turns 3400 into 3825 and
    // 6015 into 6766.875, while 800/1024 = 0.78125 turns 3400 into 2656.25. These factors and
    // products are exact in a float, which is why plain equality works; another factor may need a
    // tolerance.
    const Case cases[] = {
        {"1024 pixels", 1, false, 3400, 11200, 400, 400, 5000, 1000, 6015, 10300,
         "SobreAquestTreball.jpg", "Recomana.jpg"},
        {"1152 pixels", 1.125f, true, 3825, 12600, 450, 450, 5625, 1125, 6766.875f, 11587.5f,
         "SobreAquestTreball1152.jpg", "Recomana1152.jpg"},
        {"800 pixels", 0.78125f, true, 2656.25f, 8750, 312.5f, 312.5f, 3906.25f, 781.25f,
         4699.21875f, 8046.875f, "SobreAquestTreball800.jpg", "Recomana800.jpg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Velmora& m = Open(c.factor, c.scaled);
        EXPECT_EQ(m.Caja.Width(), c.canvas);
        EXPECT_EQ(m.Caja.Height(), c.canvas);
        EXPECT_EQ(m.Caja.Left(), c.canvasLeft);
        EXPECT_EQ(m.Caja.Top(), c.canvasTop);
        EXPECT_EQ(m.Gas.Diameter, c.diameter);
        EXPECT_EQ(m.Gas.BoxWidth, c.box);
        EXPECT_EQ(m.Gas.BoxDepth, c.box);
        EXPECT_EQ(m.Gas.DepthX, c.depthX);
        EXPECT_EQ(m.Gas.DepthY, c.depthX);
        EXPECT_EQ(m.Gas.LowX, -1000) << "the lower bounds do not scale";
        EXPECT_EQ(m.Gas.LowY, -1500);
        EXPECT_EQ(m.Gas.LowZ, 0);
        EXPECT_EQ(m.picSobre.Width(), c.sobreWidth);
        EXPECT_EQ(m.cmdSobre.Left(), c.cmdSobreLeft);
        EXPECT_EQ(m.picSobre.Picture(), std::string("/suite/Arxius_velmora/") + c.sobre);
        EXPECT_EQ(m.picRecom.Picture(), std::string("/suite/Arxius_velmora/") + c.recom);
        // The font follows the same factor: 32 becomes 36 at 1.125 and 25 at 0.78125.
        EXPECT_EQ(m.lblSubtitol.Font().Size, 32 * c.factor);
        EXPECT_EQ(m.lblFi.Left(), 2000 * c.factor);
    }
}

TEST_F(MenuWindow, AtMostOnePanelShowsAndItsTancarButtonClosesIt) {
    struct Case {
        const char* name;
        std::vector<std::string> actions;
        bool sobre, recom;
    };
    // The two replacement rows go in opposite directions, because each command must hide the
    // other's panel as well as show its own.
    const Case cases[] = {
        {"about the work opens its panel", {"mnuAutor"}, true, false},
        {"recommendations replace the open panel", {"mnuAutor", "FinRecom"}, false, true},
        {"about the work replaces recommendations", {"FinRecom", "mnuAutor"}, true, false},
        {"Tancar closes the panel about the work", {"mnuAutor", "cmdSobre"}, false, false},
        {"Tancar closes the recommendations", {"FinRecom", "cmdRecom"}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh window for each case, so every list of actions starts with both panels closed.
        Velmora& m = Open();
        for (const std::string& action : c.actions) {
            Use(action);
        }
        // Panel and button are checked as a pair: a button left visible without its panel would
        // float over the title page.
        EXPECT_EQ(m.picSobre.Visible(), c.sobre);
        EXPECT_EQ(m.cmdSobre.Visible(), c.sobre);
        EXPECT_EQ(m.picRecom.Visible(), c.recom);
        EXPECT_EQ(m.cmdRecom.Visible(), c.recom);
    }
}

TEST_F(MenuWindow, HoverBordersFollowThePointerAcrossTheLabels) {
    struct Case {
        const char* name;
        std::vector<std::string> path;
        std::int16_t subtitle, fi;
        toolkit::MousePointer pointer;
    };
    // The borders are not symmetric. Entering the subtitle sets its own border and leaves Fi's at
    // 1, while entering Fi clears the subtitle's; the window background clears both. The
    // application pointer turns Custom on the subtitle and stays so after leaving it.
    const Case cases[] = {
        {"over Fi", {"lblFi"}, 0, 1, toolkit::MousePointer::Default},
        {"from Fi straight onto the subtitle",
         {"lblFi", "lblSubtitol"},
         1,
         1,
         toolkit::MousePointer::Custom},
        {"then over the window",
         {"lblFi", "lblSubtitol", "Velmora"},
         0,
         0,
         toolkit::MousePointer::Custom},
        {"from the subtitle onto Fi",
         {"lblSubtitol", "lblFi"},
         0,
         1,
         toolkit::MousePointer::Custom},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The pointer lives in the fake host, not in the window, so a Custom left by the previous
        // case would satisfy the next one without any hover.
        fx.Windows.AppPointer = toolkit::MousePointer::Default;
        Velmora& m = Open();
        for (const std::string& over : c.path) {
            Hover(over);
        }
        EXPECT_EQ(m.lblSubtitol.BorderStyle(), c.subtitle);
        EXPECT_EQ(m.lblFi.BorderStyle(), c.fi);
        EXPECT_EQ(fx.Windows.AppPointer, c.pointer);
    }
}

TEST_F(MenuWindow, LaunchingStartsTheSimulationFromTheSuiteFolderWithoutWaiting) {
    // The label and the menu entry must lead to the same launch.
    for (const std::string trigger : {"lblSubtitol", "ModelP"}) {
        SCOPED_TRACE(trigger);
        // The shell outlives each window, so the first trigger's start has to be dropped before
        // counting the second's.
        shell.Started.clear();
        Velmora& m = Open();
        Use(trigger);
        ASSERT_EQ(shell.Started.size(), 1u);
        EXPECT_EQ(shell.Started[0].Program, "/suite/Arxius_velmora/Tarnik");
        EXPECT_EQ(shell.Started[0].Folder, "/suite");
        // The hourglass is visible only during the call; by the time Use returns the pointer is
        // already Arrow, so the shell had to note it.
        EXPECT_EQ(shell.Started[0].PointerMeanwhile, toolkit::MousePointer::Hourglass);
        EXPECT_EQ(fx.Windows.AppPointer, toolkit::MousePointer::Arrow);
        EXPECT_TRUE(fx.Messages.Messages.empty());
        EXPECT_FALSE(fx.Scheduler.IsArmed(m.tmrRellotge)) << "the gas stops";
        EXPECT_EQ(fx.Windows.ExitStatus, -1) << "the launcher keeps running";
    }
}

TEST_F(MenuWindow, AFailedLaunchShowsTheReasonAndTheLauncherStaysUsable) {
    Velmora& m = Open();
    // Set after opening, so only the launch itself meets the failure.
    shell.Next = toolkit::Result::Failure("No s'ha trobat el programa Tarnik.");
    Use("lblSubtitol");
    ASSERT_EQ(fx.Messages.Messages.size(), 1u);
    EXPECT_EQ(fx.Messages.Messages[0].Text, "No s'ha trobat el programa Tarnik.");
    EXPECT_EQ(fx.Windows.AppPointer, toolkit::MousePointer::Arrow);
    EXPECT_FALSE(fx.Scheduler.IsArmed(m.tmrRellotge)) << "the gas stays stopped";

    Hover("Caja");
    EXPECT_TRUE(fx.Scheduler.IsArmed(m.tmrRellotge)) << "the pointer over the canvas restarts it";

    shell.Next = toolkit::Result::Success();
    Use("ModelP");
    // Two starts, since the failed one was recorded as well; the message count staying at 1 shows
    // that the second launch reported nothing.
    EXPECT_EQ(shell.Started.size(), 2u);
    EXPECT_EQ(fx.Messages.Messages.size(), 1u);
}

TEST_F(MenuWindow, APointerMovingOverTheCanvasDoesNotHoldTheGasBack) {
    Velmora& m = Open();
    int ticks = 0;
    // The original handler is copied before it is replaced; calling the timer's Tick from inside
    // the new one would call itself without end.
    auto step = m.tmrRellotge.Tick;
    m.tmrRellotge.Tick = [&] {
        ++ticks;
        step();
    };
    // 50 moves 10 ms apart make 500 ms, which at an interval of 50 ms gives 10 ticks. If every
    // move restarted the countdown, it would never reach 50 ms and the count would stay at 0.
    for (int ms = 0; ms < 500; ms += 10) {
        Hover("Caja");
        fx.Scheduler.Advance(10);
    }
    EXPECT_EQ(ticks, 10);
}

// The bar's own commands have no access key; F10 (the view's) reaches them, and leaving has a
// key of its own that nothing else takes.
TEST_F(MenuWindow, SortirHasItsOwnKeyAndNoMenuKeyIsTakenTwice) {
    Velmora& m = Open();
    EXPECT_EQ(m.OpcionsSortir.Keys(), toolkit::Shortcut::Ctrl('Q'));
    // Comparing with an empty list, not just testing for emptiness, makes a failure print the
    // clashing keys.
    EXPECT_EQ(support::KeyClashes(m), std::vector<std::string>{});
}

TEST_F(MenuWindow, MinimitzarMinimisesTheWindow) {
    Velmora& m = Open();
    Use("OpcionsMinim");
    EXPECT_EQ(m.State(), toolkit::WindowState::Minimized);
}

TEST_F(MenuWindow, FiSortirAndClosingTheWindowDeleteTheBudgetFileThenEndTheProgram) {
    const support::ScratchFolder folder("velmora_menu_leave");
    budgetPath = folder.File("Optim_boles.txt");
    // "close" is the window manager's close (Alt+F4, a task bar's close).
    for (const std::string trigger : {"lblFi", "OpcionsSortir", "close"}) {
        SCOPED_TRACE(trigger);
        // Written anew each round because the previous round deleted it. The temporary stream
        // closes at the end of this statement, so the file is complete before the window opens.
        std::ofstream(budgetPath, std::ios::binary) << " .07\r\n 150\r\n";
        EndRecorder host;
        host.BudgetPath = budgetPath;
        // Must come before Open, so that the window is built with the recording host in place.
        fx.Env.Windows = &host;
        Open();
        if (trigger == "close") {
            EXPECT_TRUE(menu->RequestClose());
        } else {
            Use(trigger);
        }
        EXPECT_EQ(host.ExitStatus, 0);
        EXPECT_FALSE(host.FileAtEnd) << "the file is deleted before the program ends";
        EXPECT_FALSE(std::filesystem::exists(budgetPath));
        // The host is local to this round, so the window goes first and the environment is pointed
        // back at the fake host before the recorder disappears.
        menu.reset();
        fx.Env.Windows = &fx.Windows;
    }
}

} // namespace
} // namespace velmora
