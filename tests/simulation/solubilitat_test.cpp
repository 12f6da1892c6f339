/*
 * Checks the main window in two states: as designed, right after construction, and after Show has
 * run its load step. The design tests compare menus, containers, shapes and timers with expected
 * values written out by hand. The load tests call Show first and then read colours, texts,
 * geometry and visibility. Each test builds its own MainWindow, so a change made in one, such as
 * the deliberate key clashes, does not reach another.
 */
#include "simulation/ui/solubilitat.h"

#include "tests/simulation/scene_window.h"
#include "tests/support/menu_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora::simulation {
namespace {

using toolkit::Control;
using toolkit::MenuItem;
using toolkit::Rgb;
using toolkit::ShapeKind;
using toolkit::Shortcut;

/// The main window as designed: its load step runs only where a test shows it.
struct MainWindow : SceneWindow {
    // Building the scene stops at the Started stage, so a load test must call Show itself. The
    // scale is fixed here, and a test of several scales needs a new window for each.
    explicit MainWindow(float scale = 1.0f)
        : SceneWindow(SceneOptions().AtScale(scale).Until(SceneStage::Started)) {}
};

// Walks depth first: an item goes in before its children, and these before its next sibling, so
// ArxiuExemple is followed by ArxiuInformExem and ArxiuInformFitxa, and only then by
// ArxiuExportar. It appends without clearing out, which the recursion relies on. The pointers are
// borrowed from the unique_ptrs and last only as long as the menu items do.
void Flatten(const std::vector<std::unique_ptr<MenuItem>>& items, std::vector<MenuItem*>& out) {
    for (const auto& m : items) {
        out.push_back(m.get());
        Flatten(m->Children(), out);
    }
}

// The whole menu bar in display order, each entry under its parent: captions character for
// character, the two initial ticks and the shortcuts.
TEST(MainWindowDesign, MenuBarHoldsEveryEntryInOrder) {
    MainWindow m;
    Solubilitat& w = m.w;
    // One expected menu entry. Member is compared by address, so the table also ties each member
    // of the window to its place in the bar. A null Parent marks a top-level menu.
    struct Case {
        MenuItem* Member;
        const char* Name;
        MenuItem* Parent;
        const char* Caption;
        bool Checked;
        Shortcut Keys;
    };
    // Rows are matched by index with the order Flatten gives, so a new entry needs its row at the
    // same position, not just at the end. Empty braces stand for no shortcut. The ampersand marks
    // the access key: Accions and Ajuda carry it on c and j, which leaves A to Arxiu.
    const Case cases[] = {
        {&w.mnuArxiu, "mnuArxiu", nullptr, "&Arxiu", false, {}},
        {&w.ArxiuText, "ArxiuText", &w.mnuArxiu, "Document de text", false, {}},
        {&w.ArxiuExemple, "ArxiuExemple", &w.mnuArxiu, "Elaboració d'informe (Word)", false, {}},
        {&w.ArxiuInformExem, "ArxiuInformExem", &w.ArxiuExemple, "Exemple", false, {}},
        {&w.ArxiuInformFitxa, "ArxiuInformFitxa", &w.ArxiuExemple, "Fitxa per emplenar", false, {}},
        {&w.ArxiuExportar, "ArxiuExportar", &w.mnuArxiu, "Exportar dades (CSV)", false, {}},
        {&w.ArxiuSortir, "ArxiuSortir", &w.mnuArxiu, "Sortir", false, Shortcut::Ctrl('Q')},
        {&w.mnuAccions, "mnuAccions", nullptr, "A&ccions", false, {}},
        {&w.AccionsInici, "AccionsInici", &w.mnuAccions, "Tornar a situació inicial", false,
         Shortcut::Ctrl('R')},
        {&w.AccionsLiquid, "AccionsLiquid", &w.mnuAccions, "Afegir l'aigua", false,
         Shortcut::Ctrl('L')},
        {&w.AccionsCongelar, "AccionsCongelar", &w.mnuAccions, "Congelar imatge", false,
         Shortcut::Function(5)},
        {&w.AccionsMarcar,
         "AccionsMarcar",
         &w.mnuAccions,
         "Marcar/Desmarcar partícules",
         false,
         {}},
        {&w.AccionsMarcarUna, "AccionsMarcarUna", &w.AccionsMarcar, "D'una en una", false, {}},
        {&w.AccionsMarcarS, "AccionsMarcarS", &w.AccionsMarcar, "Totes les del Sòlid", false, {}},
        {&w.AccionsMarcarL,
         "AccionsMarcarL",
         &w.AccionsMarcar,
         "Totes les de la dissolució",
         false,
         {}},
        {&w.AccionsMarcarTotesPre,
         "AccionsMarcarTotesPre",
         &w.AccionsMarcar,
         "Totes a color predeterminat",
         false,
         {}},
        {&w.mnuEines, "mnuEines", nullptr, "&Eines", false, {}},
        {&w.EinesPCostat, "EinesPCostat", &w.mnuEines, "Partícules de costat", false, {}},
        {&w.EinesPCPre, "EinesPCPre", &w.EinesPCostat, "Predeterminat", true, {}},
        {&w.EinesPCA, "EinesPCA", &w.EinesPCostat, "Augmentar", false, {}},
        {&w.EinesPCD, "EinesPCD", &w.EinesPCostat, "Disminuir", false, {}},
        {&w.EinesDiam, "EinesDiam", &w.mnuEines, "Diàmetre", false, {}},
        {&w.EinesDiamPre, "EinesDiamPre", &w.EinesDiam, "Predeerminat", true, {}},
        {&w.EinesDiam15, "EinesDiam15", &w.EinesDiam, "1,5:1", false, {}},
        {&w.EinesDiam2, "EinesDiam2", &w.EinesDiam, "2:1", false, {}},
        {&w.EinesDiamAf, "EinesDiamAf", &w.EinesDiam, "Afinar", false, {}},
        {&w.EinesDiamAfAu, "EinesDiamAfAu", &w.EinesDiamAf, "(+)", false, Shortcut::Ctrl('A')},
        {&w.EinesDiamAfDi, "EinesDiamAfDi", &w.EinesDiamAf, "(-)", false, Shortcut::Ctrl('D')},
        {&w.EinesCrono, "EinesCrono", &w.mnuEines, "Cronòmetre", false, {}},
        {&w.mnuSolid, "mnuSolid", nullptr, "&Sòlid", false, {}},
        {&w.SolidKCl, "SolidKCl", &w.mnuSolid, "Clorur de potassi", false, {}},
        {&w.SolidKBr, "SolidKBr", &w.mnuSolid, "Bromur de potassi", false, {}},
        {&w.SolidKI, "SolidKI", &w.mnuSolid, "Iodur de potassi", false, {}},
        {&w.mnuFinestra, "mnuFinestra", nullptr, "&Finestra", false, {}},
        {&w.FinPre, "FinPre", &w.mnuFinestra, "Presentació", false, {}},
        {&w.FinTeo, "FinTeo", &w.mnuFinestra, "Introducció teòrica", false, {}},
        {&w.FinProp, "FinProp", &w.mnuFinestra, "Propostes de treball", false, {}},
        {&w.FinGuia, "FinGuia", &w.mnuFinestra, "Guia didàctica", false, {}},
        {&w.FinGrafica, "FinGrafica", &w.mnuFinestra, "Gràfica de solubilitat", false, {}},
        {&w.FinEvolucio, "FinEvolucio", &w.mnuFinestra, "Evolució dels ions", false, {}},
        {&w.mnuAjuda, "mnuAjuda", nullptr, "A&juda", false, Shortcut::Function(1)},
    };
    std::vector<MenuItem*> bar;
    Flatten(w.MenuBar(), bar);
    // Stops the test on a count mismatch, because the loop runs over bar and would read past the
    // end of cases if the window had more entries than rows.
    ASSERT_EQ(bar.size(), std::size(cases));
    for (std::size_t i = 0; i < bar.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(bar[i], c.Member);
        EXPECT_EQ(bar[i]->Name(), c.Name);
        // The flattened list shows order but not depth: ArxiuInformFitxa moved one level up, to
        // just before ArxiuExportar, would keep its index, and only this check would notice.
        EXPECT_EQ(bar[i]->Parent(), c.Parent);
        EXPECT_EQ(bar[i]->Caption(), c.Caption);
        EXPECT_EQ(bar[i]->Checked(), c.Checked);
        EXPECT_EQ(bar[i]->Keys(), c.Keys);
        EXPECT_TRUE(bar[i]->Enabled());
    }
    EXPECT_TRUE(w.mnuAjuda.Children().empty()) << "the help entry is itself a command";
}

// Keys are caught before the menus see them, so a key taken twice runs one command silently
// in place of another; an access key taken twice in one menu stops at the first entry.
TEST(MainWindowDesign, NoMenuKeyIsTakenTwice) {
    MainWindow m;
    EXPECT_EQ(support::KeyClashes(m.w), std::vector<std::string>{});
    // The check itself sees a clash.
    m.w.ArxiuText.SetShortcut(Shortcut::Function(5));
    // Two top-level menus now have the access key A, and ArxiuText shares F5 with AccionsCongelar.
    // The expected list has one text per clash, shortcuts first, and names the holders in menu-bar
    // order.
    m.w.mnuSolid.SetCaption("&Arxiu");
    EXPECT_EQ(support::KeyClashes(m.w), (std::vector<std::string>{"F5: ArxiuText, AccionsCongelar",
                                                                  "Alt A: mnuArxiu, mnuSolid"}));
}

TEST(MainWindowDesign, ControlsSitInTheirContainers) {
    MainWindow m;
    struct Case {
        const char* Name;
        const char* Container; ///< empty for the window's client area
    };
    const Case cases[] = {
        {"Caja", ""},
        {"lblDS1", "Caja"},
        {"lblDS2", "Caja"},
        {"Cercle", "Caja"},
        {"shpCara", "Caja"},
        {"CercleAux", ""},
        {"frSolubilitat", ""},
        {"lblg", "frSolubilitat"},
        {"lblmol", "frSolubilitat"},
        {"lblA", "frSolubilitat"},
        {"txtAg", "frSolubilitat"},
        {"txtCmol", "frSolubilitat"},
        {"txtNombreP", ""},
        {"VScrollTemp", ""},
        {"shpTermo0", ""},
        {"lblTermo", ""},
        {"lblPropietats", ""},
        {"picCrono", ""},
        {"lblTempus", "picCrono"},
        {"cmdTancarCrono", "picCrono"},
        {"lblMinuts", "picCrono"},
        {"lblMinSeg", "picCrono"},
        {"cmdIniciCrono", "picCrono"},
        {"Crono", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A null container means that the control sits on the window itself. It becomes an empty
        // string, so both cases compare with the table as text and Name is not called through
        // null.
        const Control* container = m.Get(c.Name).Container();
        EXPECT_EQ(container == nullptr ? std::string() : container->Name(), c.Container);
    }
    // Cercle is a control array that starts with element 0 alone. UBound is the highest index, so
    // 0 means one element, not none; StateInvariants expects the same whenever there is no
    // crystal.
    EXPECT_EQ(m.w.Cercle[0].Index(), 0);
    EXPECT_EQ(m.w.Cercle.UBound(), 0);
}

TEST(MainWindowDesign, ShapesHaveTheirKindsAndColours) {
    MainWindow m;
    struct Case {
        toolkit::Shape* Shape;
        const char* Name;
        ShapeKind Kind;
        toolkit::Colour Back;
        bool Visible;
    };
    Solubilitat& w = m.w;
    const Case cases[] = {
        {&w.Cercle[0], "Cercle(0)", ShapeKind::Circle, Rgb(0, 0, 255), true},
        {&w.CercleAux, "CercleAux", ShapeKind::Circle, Rgb(0, 0, 255), false},
        {&w.shpTermo2, "shpTermo2", ShapeKind::Rectangle, Rgb(192, 255, 255), true},
        {&w.shpTermo1, "shpTermo1", ShapeKind::Rectangle, Rgb(255, 128, 128), true},
        {&w.shpTermo0, "shpTermo0", ShapeKind::Oval, Rgb(255, 128, 128), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(c.Shape->Type(), c.Kind);
        EXPECT_EQ(c.Shape->BackStyle(), 1) << "opaque";
        EXPECT_EQ(c.Shape->BackColor(), c.Back);
        EXPECT_EQ(c.Shape->Visible(), c.Visible);
    }
    EXPECT_EQ(w.CercleAux.BorderColor(), Rgb(255, 255, 0));
    EXPECT_EQ(w.CercleAux.BorderWidth(), 4);
    EXPECT_EQ(w.Cercle[0].BorderColor(), Rgb(0, 0, 255));
    EXPECT_EQ(w.Cercle[0].FillColor(), Rgb(0, 0, 64));
}

TEST(MainWindowDesign, ScrollBarAndTimersStartAsDesigned) {
    MainWindow m;
    // The bar starts at its maximum. These values are read without Show; the interval of
    // tmrRellotge is pinned only after loading, where it must be 50.
    EXPECT_EQ(m.w.VScrollTemp.Min(), 10);
    EXPECT_EQ(m.w.VScrollTemp.Max(), 100);
    EXPECT_EQ(m.w.VScrollTemp.Value(), 100);
    EXPECT_EQ(m.w.VScrollTemp.LargeChange(), 10);
    EXPECT_EQ(m.w.Crono.Interval(), 100);
    EXPECT_FALSE(m.w.Crono.Enabled());
    EXPECT_FALSE(m.w.tmrRellotge.Enabled());
    EXPECT_EQ(m.w.Caption(), "Equilibri en dissolucions saturades");
}

// Adjacent literals join into one string, so the blank that ends each of the first three pieces
// belongs to the text, and there is no line break in it. The load test compares it with both the
// stored PropertiesText and the caption of lblPropietats.
const char* const ExpectedPropertiesText =
    "Quan es dissol un compost iònic, a una temperatura determinada, els ions + i - passen a la "
    "dissolució fins a arribar a l'equilibri (dissolució saturada). Quan la temperatura puja, "
    "alguns ions passen a la dissolució i quan baixa, alguns ions tornen de nou a la xarxa "
    "cristal·lina";

TEST(MainWindowLoad, ShowingTheWindowPreparesColoursTextAndConstants) {
    MainWindow m;
    Solubilitat& w = m.w;
    w.Show();

    ASSERT_TRUE(w.Visible());
    EXPECT_EQ(m.fx.Windows.Shown, std::vector<std::string>{"Solubilitat"});
    EXPECT_EQ(w.State(), toolkit::WindowState::Maximized);
    EXPECT_EQ(w.Width(), m.fx.Display.Width);
    EXPECT_EQ(w.BackColor(), Rgb(220, 255, 255));

    struct Colour {
        const char* Name;
        toolkit::RgbTriplet Actual, Expected;
    };
    // Each Actual is copied when this table is built, so the table must stay after Show.
    const Colour colours[] = {
        {"SceneBackRGB", w.SceneBackRGB, {255, 255, 200}},
        {"EdgeRGB", w.EdgeRGB, {150, 0, 255}},
        // The reset draws the vessel without water, whose faces take the scene's background.
        {"WaterTopRGB", w.WaterTopRGB, {255, 255, 200}},
        {"WaterRGB", w.WaterRGB, {255, 255, 200}},
        {"CationFillRGB", w.CationFillRGB, {255, 100, 0}},
        {"AnionFillRGB", w.AnionFillRGB, {0, 190, 255}},
        {"IonBorderRGB", w.IonBorderRGB, {0, 0, 255}},
    };
    for (const Colour& c : colours) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(c.Actual, c.Expected);
    }

    EXPECT_EQ(w.PropertiesText, ExpectedPropertiesText);
    EXPECT_EQ(w.lblPropietats.Caption(), ExpectedPropertiesText);
    EXPECT_EQ(w.lblDS1.Caption(), "");
    EXPECT_EQ(w.lblDS2.Caption(), "");

    // Both factors are neutral at 1. StateInvariants computes the lattice step as SpacingFactor *
    // Diameter * 1.9 / 2, which is then 0.95 of a diameter.
    EXPECT_EQ(m.k.DiameterScale, 1);
    EXPECT_EQ(m.k.SpacingFactor, 1);
    EXPECT_EQ(w.ThermoTubeHeight, 1600);
    EXPECT_EQ(w.ThermoTopK, 400);
    EXPECT_EQ(w.ThermoBottomK, 250);

    EXPECT_EQ(w.tmrRellotge.Interval(), 50);
    // Having an interval must not start a timer: tmrRellotge has its 50 by now and still must not
    // be armed with the scheduler.
    EXPECT_FALSE(m.fx.Scheduler.IsArmed(w.tmrRellotge)) << "the clock waits for the water";
    EXPECT_FALSE(m.fx.Scheduler.IsArmed(w.Crono));
}

TEST(MainWindowLoad, LeavesOnlyTheSceneAndPanelsThatBelongToAnEmptyVesselVisible) {
    MainWindow m;
    m.w.Show();
    struct Case {
        const char* Name;
        bool Visible;
    };
    // Cercle(0) is visible by design, so its row shows that loading hid it, as StateInvariants
    // requires while there is no crystal. The five txtNombre boxes hold the ion counts, and an
    // empty vessel has none to show.
    const Case cases[] = {
        {"Caja", true},           {"Cercle", false},        {"lblTermo", true},
        {"txtNombreP", false},    {"txtNombreSNeg", false}, {"txtNombreSPos", false},
        {"txtNombreLNeg", false}, {"txtNombreLPos", false}, {"picCrono", false},
        {"frSolubilitat", true},  {"lblPropietats", true},  {"VScrollTemp", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(m.Get(c.Name).Visible(), c.Visible);
    }
    EXPECT_TRUE(m.w.Caja.AutoRedraw());
}

// The empty vessel of the first reset is narrow, so the scene gets its minimum width, its full
// height and the left edge derived from the scroll bar, and shows the scene's background.
TEST(MainWindowLoad, SceneShowsItsBackgroundAtTheScaledPlace) {
    struct Case {
        float Scale, Left, Width, Height, DesignWidth, DesignHeight;
    };
    // The second and third rows are the first one times the scale: 3675 * 0.78125 = 2871.09375 and
    // 3200 * 1.125 = 3600. Both scales are short binary fractions (25/32 and 9/8), so the products
    // are exact in float and EXPECT_EQ needs no tolerance. A scale such as 1.1 would lose that.
    const Case cases[] = {
        {1.0f, 3675, 3200, 10000, 15360, 11520},
        {0.78125f, 2871.09375f, 2500, 7812.5f, 12000, 9000},
        {1.125f, 4134.375f, 3600, 11250, 17280, 12960},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Scale);
        MainWindow m(c.Scale);
        m.w.Show();
        const toolkit::PictureBox& caja = m.w.Caja;
        EXPECT_EQ(caja.Left(), c.Left);
        EXPECT_EQ(caja.Top(), 200 * c.Scale);
        EXPECT_EQ(caja.Width(), c.Width);
        EXPECT_EQ(caja.Height(), c.Height);
        // Samples the middle of the box in its own coordinates, at 1600 and 5000 for scale 1. The
        // expected colour is the SceneBackRGB that the load test pins.
        EXPECT_EQ(caja.Point(c.Width / 2, c.Height / 2), Rgb(255, 255, 200));
        EXPECT_EQ(m.w.DesignWidth(), c.DesignWidth);
        EXPECT_EQ(m.w.DesignHeight(), c.DesignHeight);
        EXPECT_EQ(m.w.ThermoTubeHeight, 1600 * c.Scale);
    }
}

} // namespace
} // namespace velmora::simulation
