/*
 * Checks what the main window does when it is first shown, as the only running copy or as a later
 * one. Each test builds a window stopped just before its load step and then calls Show, which runs
 * that step, so anything the step reads from the fakes must be set beforehand. Results are read
 * back from the controls, the shared simulation state and the fakes' records of windows, timers
 * and instance requests.
 */
#include "simulation/ui/main_window_load.h"

#include "simulation/ui/solubilitat.h"
#include "tests/simulation/scene_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora::simulation {
namespace {

using toolkit::WindowState;

const char* const InstanceKey = "Tarnik.Solubilitat:Equilibri en dissolucions saturades";

/// The main window as the start-up window hands it over: display scale and crystal size set.
/// Every value the scroll bar's handler runs for is recorded.
struct Started : SceneWindow {
    std::vector<std::int16_t> handled;

    explicit Started(float scale = 1.0f) : Started(SceneOptions().AtScale(scale)) {}
    explicit Started(SceneOptions options) : SceneWindow(options.Until(SceneStage::Started)) {
        // The original handler is copied before it is replaced and still runs, so the load step
        // keeps its effects. The value is recorded first, so a change made inside the handler
        // would be listed after the one that caused it. The closure holds this, so a Started must
        // stay where it was built.
        const auto handler = w.VScrollTemp.Change;
        w.VScrollTemp.Change = [this, handler] {
            handled.push_back(w.VScrollTemp.Value());
            handler();
        };
    }
};

TEST(LoadStep, OpensAtTwentyDegreesWithTheEmptyVesselAndTheClockStopped) {
    for (float scale : {1.0f, 0.78125f, 1.125f}) {
        SCOPED_TRACE(scale);
        Started s(scale);
        Solubilitat& w = s.w;
        w.Show();

        ASSERT_TRUE(w.Visible());
        EXPECT_EQ(s.fx.Windows.Shown, std::vector<std::string>{"Solubilitat"});
        EXPECT_EQ(s.fx.Windows.ExitStatus, -1) << "the program keeps running";

        // The bar's maximum is 100 before loading, so its value lies below the new minimum and is
        // pushed up to 200, which runs the handler; setting 1000 runs it again. Setting 1000 once
        // more changes nothing and adds no entry.
        EXPECT_EQ(s.handled, (std::vector<std::int16_t>{200, 1000}))
            << "raising the minimum, then the value; the reset finds it at its maximum";
        EXPECT_EQ(w.VScrollTemp.Min(), 200);
        EXPECT_EQ(w.VScrollTemp.Max(), 1000);
        EXPECT_EQ(w.VScrollTemp.Value(), 1000);
        EXPECT_EQ(w.VScrollTemp.LargeChange(), 10);

        // The bar runs upside down: its maximum, 1000, is 20 °C (273.2 + 20 = 293.2 K), the cold
        // end.
        EXPECT_EQ(w.Temperature, 293.2f);
        EXPECT_EQ(w.frSolubilitat.Caption(), "Solubilitat a  20 ºC");
        EXPECT_EQ(w.lblTermo.Caption(), " 20");
        EXPECT_TRUE(w.lblTermo.Visible());
        EXPECT_EQ(w.lblTermo.Top(), w.shpTermo1.Top() - 150 * scale);
        EXPECT_EQ(w.ThermoTubeHeight, 1600 * scale);
        // At scale 1 the column is about 0.6184 * 1600 = 989 twips high, no longer the full 1600
        // the layout gave it.
        EXPECT_NEAR(w.shpTermo1.Height() / w.ThermoTubeHeight, 0.6184, 1e-4);
        EXPECT_EQ(w.shpTermo2.Height(), w.ThermoEmptyHeight);
        // Mass and amount for each salt in turn: 347 / 4.65 is about 74.6, the molar mass of KCl;
        // the other pairs give about 119 for KBr and 166 for KI.
        EXPECT_EQ(SolubilityPanel(w),
                  (std::vector<std::string>{" 347", " 4.65", " 632", " 5.31", " 1436", " 8.65"}));
        EXPECT_TRUE(w.lblPropietats.Visible());

        EXPECT_EQ(s.k.IonCount, 49);
        EXPECT_EQ(w.Capacity, 0) << "no salt chosen yet";
        EXPECT_EQ(w.TargetCrystalCount, 49);

        EXPECT_EQ(w.tmrRellotge.Interval(), 50);
        EXPECT_FALSE(w.tmrRellotge.Enabled());
        EXPECT_FALSE(s.fx.Scheduler.IsArmed(w.tmrRellotge));
        for (const toolkit::TextBox* box : {&w.txtNombreP, &w.txtNombreSNeg, &w.txtNombreSPos,
                                            &w.txtNombreLNeg, &w.txtNombreLPos}) {
            EXPECT_FALSE(box->Visible()) << box->Name();
        }
        EXPECT_FALSE(w.picCrono.Visible());
        EXPECT_FALSE(w.Cercle[0].Visible());
        // Element 0 stays in the array, hidden, because building a crystal reuses it as the first
        // circle.
        EXPECT_EQ(w.Cercle.UBound(), 0) << "no crystal before a salt is chosen";
        EXPECT_TRUE(w.Caja.Visible());
        EXPECT_EQ(w.WaterAdded, False);
    }
}

// A second copy changes only its own caption, asks the first to come forward and ends; it
// never maps a window and runs nothing more of the load step.
TEST(LoadStep, SecondCopyHandsOverToTheFirstAndEnds) {
    Started s;
    Solubilitat& w = s.w;
    s.fx.Instance.OtherRuns = true;
    w.Show();

    EXPECT_EQ(s.fx.Instance.Key, InstanceKey);
    EXPECT_EQ(w.Caption(), "Otra instancia");
    EXPECT_EQ(s.fx.Instance.ComeForwardRequests, 1);
    EXPECT_FALSE(s.fx.Instance.Handler) << "a second copy never listens";
    EXPECT_EQ(s.fx.Windows.ExitStatus, 0);
    EXPECT_TRUE(s.fx.Windows.Shown.empty());
    EXPECT_FALSE(w.Visible());

    // These are the values from before the load step; a first copy would have a maximum of 1000,
    // an interval of 50 and picCrono hidden.
    EXPECT_TRUE(s.handled.empty());
    EXPECT_TRUE(w.Cercle[0].Visible());
    EXPECT_EQ(w.SceneBackRGB, toolkit::RgbTriplet{});
    EXPECT_EQ(w.State(), WindowState::Normal);
    EXPECT_EQ(w.VScrollTemp.Max(), 100);
    EXPECT_EQ(w.tmrRellotge.Interval(), 0);
    EXPECT_TRUE(w.picCrono.Visible());
}

// The first copy asks under the same key, listens, and restores itself when a later copy asks
// while it is minimised; a window that is not minimised keeps its state.
TEST(LoadStep, FirstCopyRestoresItselfWhenALaterCopyAsks) {
    Started s;
    Solubilitat& w = s.w;
    w.Show();
    EXPECT_EQ(s.fx.Instance.Key, InstanceKey);
    EXPECT_EQ(w.Caption(), "Equilibri en dissolucions saturades");
    EXPECT_EQ(s.fx.Instance.ComeForwardRequests, 0);
    // The loop below calls the handler directly, so the test must stop here if none was
    // registered.
    ASSERT_TRUE(s.fx.Instance.Handler);

    struct Case {
        WindowState Before, After;
    };
    const Case cases[] = {
        {WindowState::Minimized, WindowState::Maximized},
        {WindowState::Maximized, WindowState::Maximized},
        {WindowState::Normal, WindowState::Normal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Before));
        w.SetState(c.Before);
        s.fx.Instance.Handler();
        EXPECT_EQ(w.State(), c.After);
    }
}

TEST(LoadStep, WithoutAnInstanceGuardEveryCopyRuns) {
    Started s(SceneOptions().WithoutInstanceGuard());
    s.w.Show();
    EXPECT_TRUE(s.w.Visible());
    EXPECT_EQ(s.w.Temperature, 293.2f);
}

} // namespace
} // namespace velmora::simulation
