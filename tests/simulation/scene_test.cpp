#include "simulation/kinetics/scene_geometry.h"
#include "simulation/scene/scene_setup.h"
#include "simulation/state/shared_kinetics.h"
#include "simulation/ui/solubilitat.h"
#include "tests/fakes/fake_services.h"
#include "tests/simulation/scene_builder.h"
#include "tests/simulation/scene_window.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

namespace velmora::simulation {
namespace {

using toolkit::MenuItem;
using toolkit::Rgb;

void ExpectCountBoxesVisible(Solubilitat& w, bool visible) {
    for (const toolkit::TextBox* box :
         {&w.txtNombreP, &w.txtNombreSNeg, &w.txtNombreSPos, &w.txtNombreLNeg, &w.txtNombreLPos}) {
        SCOPED_TRACE(box->Name());
        EXPECT_EQ(box->Visible(), visible);
    }
}

// The vessel's size follows the particle count, the ion size and the diameter ratio; the
// picture box is centred left of the thermometer with a minimum width. A scene wider than
// that room starts at the window's left edge instead of beyond it.
TEST(SceneGeometry, FollowsCountSizeRatioAndScale) {
    struct Case {
        const char* Name;
        float Scale;
        std::int16_t PerSide;
        float Diameter, DiameterScale;
        float BoxWidth, DepthX, SceneWidth, Left, BoxHeight, CrystalX, CrystalY;
    };
    const Case cases[] = {
        {"7 a side, potassium chloride", 1, 7, 109.9f, 1, 1315.5f, 197.3f, 3200, 3675, 6302.7f,
         528.9f, 8650.1f},
        {"15 a side, potassium iodide at 2:1", 1, 15, 244.3f, 2, 6266.3f, 1566.6f, 8232.9f, 1158.6f,
         4933.4f, 1766.6f, 8515.7f},
        {"reset size at scale 1.125", 1.125f, 7, 157.5f, 1, 1885.3f, 282.8f, 3600, 4134.4f, 7029.7f,
         696.3f, 9697.5f},
        {"wider than the room left of the thermometer", 1, 15, 400, 2, 10260, 2565, 13225, 0, 3935,
         2765, 8360},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The geometry is the model's.
        ModelScene m(ScenePlan::Of(1).Scaled(c.Scale).Dry());
        m.k.PerSide = c.PerSide;
        m.k.Diameter = c.Diameter;
        m.k.DiameterScale = c.DiameterScale;
        SetSceneGeometry(m.sim);

        const SharedKinetics& k = m.k;
        const ModelState& g = m.state;
        EXPECT_NEAR(k.BoxWidth, c.BoxWidth, 0.05);
        EXPECT_NEAR(k.DepthX, c.DepthX, 0.05);
        EXPECT_NEAR(g.SceneWidth, c.SceneWidth, 0.05);
        EXPECT_NEAR(k.BoxHeight, c.BoxHeight, 0.05);
        EXPECT_NEAR(g.CrystalX, c.CrystalX, 0.05);
        EXPECT_NEAR(g.CrystalY, c.CrystalY, 0.05);
        EXPECT_EQ(g.CrystalZ, k.BoxWidth / 4);

        EXPECT_EQ(k.BoxDepth, k.BoxWidth);
        EXPECT_EQ(k.DepthY, k.DepthX);
        EXPECT_FLOAT_EQ(k.DepthAngle, std::numbers::pi_v<float> / 4);
        EXPECT_FLOAT_EQ(k.DepthLength, k.DepthX * std::numbers::sqrt2_v<float>);
        EXPECT_EQ(g.VesselTop, 0.02f * k.SceneHeight);
        EXPECT_EQ(g.AirGap, 0.21f * k.SceneHeight);
        EXPECT_NEAR(g.VesselTop + g.AirGap + k.DepthY + k.BoxHeight,
                    0.92f * k.SceneHeight - 40 * k.WallThickness, 0.01)
            << "the solution's front face ends at the same height whatever the depth";

        // The picture box that shows it is the window's, placed left of the thermometer.
        SceneWindow s(7, c.Scale);
        s.k.PerSide = c.PerSide;
        s.k.Diameter = c.Diameter;
        s.k.DiameterScale = c.DiameterScale;
        DrawVessel(s.w.Scene);
        EXPECT_EQ(s.w.SceneWidth, g.SceneWidth) << "the window's scene is the model's";
        EXPECT_NEAR(s.w.Caja.Left(), c.Left, 0.05);
        EXPECT_EQ(s.w.Caja.Width(), g.SceneWidth);
        EXPECT_EQ(s.w.Caja.Height(), k.SceneHeight);
        EXPECT_TRUE(s.w.Caja.Visible());
    }
}

// Moving the bar back to its maximum runs the temperature handler once; a bar already there
// runs nothing.
TEST(SceneReset, RunsTheTemperatureHandlerOnlyWhenTheBarMoves) {
    struct Case {
        const char* Name;
        std::int16_t Start;
        int Runs;
    };
    for (const Case& c : {Case{"from the maximum", 1000, 0}, Case{"from a moved bar", 600, 1}}) {
        SCOPED_TRACE(c.Name);
        SceneWindow s;
        s.w.VScrollTemp.SetValue(c.Start);
        int runs = 0;
        auto handler = s.w.VScrollTemp.Change;
        s.w.VScrollTemp.Change = [&runs, handler] {
            ++runs;
            if (handler) {
                handler();
            }
        };
        AccionsInici_Click(s.w);
        EXPECT_EQ(runs, c.Runs);
        EXPECT_EQ(s.w.VScrollTemp.Value(), 1000);
        EXPECT_FLOAT_EQ(s.w.Temperature, 293.2f);
    }
}

// From a running experiment the reset returns to the default count and size, an empty vessel
// without water or crystal, cleared requests, the "no salt" menus and the hidden counts. The
// diameter ratio and the salt stay, so the vessel keeps the depth of the ratio.
TEST(SceneReset, ReturnsARunningExperimentToTheEmptyVessel) {
    SceneWindow s(9);
    Solubilitat& w = s.w;
    SharedKinetics& k = s.k;
    w.SolidKI.Choose();
    w.EinesDiam2.Choose();
    w.EinesPCA.Choose();
    w.AccionsLiquid.Choose();
    ASSERT_EQ(w.WaterAdded, True);
    ASSERT_EQ(k.PerSide, 11);
    w.CrystalAllowed = True;
    w.DissolveRequested = True;
    w.VScrollTemp.SetValue(500);

    AccionsInici_Click(w);

    EXPECT_EQ(k.SceneIonCount, 81);
    EXPECT_EQ(k.PerSide, 9);
    EXPECT_EQ(k.IonCount, 81);
    EXPECT_EQ(w.TargetCrystalCount, 81);
    EXPECT_EQ(w.Capacity, 0);
    EXPECT_EQ(w.LayerCount, 1);
    EXPECT_EQ(k.Diameter, k.BaseDiameter);
    EXPECT_EQ(w.WaterAdded, False);
    EXPECT_EQ(w.CrystalAllowed, False);
    EXPECT_EQ(w.DissolveRequested, False);
    EXPECT_EQ(k.DiameterScale, 2);
    EXPECT_FLOAT_EQ(k.DepthRatio, 0.25f);
    EXPECT_EQ(w.SaltType, 3);

    EXPECT_EQ(w.Cercle.UBound(), 0);
    EXPECT_FALSE(w.Cercle[0].Visible());
    EXPECT_EQ(w.UpperLattice, nullptr);
    EXPECT_EQ(w.BaseLattice, nullptr);
    EXPECT_EQ(w.WaterRGB, w.SceneBackRGB);
    EXPECT_EQ(w.Caja.Point(w.CrystalX + k.BoxWidth / 4, w.CrystalY), Rgb(255, 255, 200))
        << "no water left in the vessel";

    EXPECT_FALSE(s.fx.Scheduler.IsArmed(w.tmrRellotge));
    EXPECT_EQ(w.lblDS1.Caption(), "");
    EXPECT_EQ(w.lblDS2.Caption(), "");
    ExpectCountBoxesVisible(w, false);

    struct Entry {
        MenuItem& Item;
        bool Enabled, Checked;
    };
    const Entry entries[] = {
        {w.EinesPCA, true, false},    {w.EinesPCD, true, false},    {w.EinesPCPre, true, true},
        {w.EinesDiamPre, true, true}, {w.EinesDiam15, true, false}, {w.EinesDiam2, true, false},
        {w.SolidKCl, true, false},    {w.SolidKBr, true, false},    {w.SolidKI, true, false},
    };
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.Item.Name());
        EXPECT_EQ(e.Item.Enabled(), e.Enabled);
        EXPECT_EQ(e.Item.Checked(), e.Checked);
    }
}

// The menus of the phases that the reset and the add-water command enter. Each row starts
// once from every entry on and once from every entry off: an entry the command sets must land
// on its value from the other one, an entry it leaves alone must keep whatever it had.
TEST(ScenePhases, MenusAndClockFollowThePhaseTable) {
    enum class Want { On, Off, Kept };
    struct Case {
        const char* Phase;
        void (*Enter)(Solubilitat&);
        Want Solid, Accions, Eines, Liquid, Congelar, Clock;
    };
    const Case cases[] = {
        {"no salt, entered by the reset", AccionsInici_Click, Want::On, Want::Off, Want::Off,
         Want::On, Want::Kept, Want::Off},
        {"dissolving, entered by adding water", AccionsLiquid_Click, Want::Kept, Want::Kept,
         Want::Off, Want::Off, Want::On, Want::On},
    };
    for (const Case& c : cases) {
        for (bool before : {true, false}) {
            SCOPED_TRACE(std::string(c.Phase) + (before ? ", from all on" : ", from all off"));
            SceneWindow s;
            Solubilitat& w = s.w;
            for (MenuItem* m :
                 {&w.mnuSolid, &w.mnuAccions, &w.mnuEines, &w.AccionsLiquid, &w.AccionsCongelar}) {
                m->SetEnabled(before);
            }
            w.tmrRellotge.SetEnabled(before);

            c.Enter(w);

            const auto expect = [before](const char* what, Want want, bool actual) {
                const bool wanted = want == Want::Kept ? before : want == Want::On;
                EXPECT_EQ(actual, wanted) << what;
            };
            expect("mnuSolid", c.Solid, w.mnuSolid.Enabled());
            expect("mnuAccions", c.Accions, w.mnuAccions.Enabled());
            expect("mnuEines", c.Eines, w.mnuEines.Enabled());
            expect("AccionsLiquid", c.Liquid, w.AccionsLiquid.Enabled());
            expect("AccionsCongelar", c.Congelar, w.AccionsCongelar.Enabled());
            expect("clock", c.Clock, s.fx.Scheduler.IsArmed(w.tmrRellotge));
        }
    }
}

// Adding water to a built crystal fills the vessel, names the saturated solution, shows the
// counts and computes the capacity at the current temperature; the crystal stays as built.
TEST(SceneWater, FillsTheVesselAndComputesTheCapacity) {
    SceneWindow s;
    Solubilitat& w = s.w;
    w.SolidKCl.Choose();
    const float crystalX = w.CrystalX, crystalY = w.CrystalY, crystalZ = w.CrystalZ;
    const int circles = w.Cercle.UBound();
    const float ion0Left = w.Cercle[0].Left();
    w.Capacity = 0;
    w.Temperature = 0;

    w.AccionsLiquid.Choose();

    EXPECT_EQ(w.WaterAdded, True);
    EXPECT_EQ(w.WaterRGB, (toolkit::RgbTriplet{225, 255, 200}));
    EXPECT_EQ(w.WaterTopRGB, (toolkit::RgbTriplet{170, 255, 185}));
    EXPECT_EQ(w.Caja.Point(crystalX, crystalY - 10 * s.k.Diameter), Rgb(225, 255, 200));
    EXPECT_EQ(w.lblDS1.Caption(), "clorur de potassi");
    EXPECT_EQ(w.lblDS2.Caption(), "Dissolució saturada de");
    ExpectCountBoxesVisible(w, true);
    EXPECT_FLOAT_EQ(w.Temperature, 293.2f);
    EXPECT_EQ(w.Capacity, 18) << "49 ions of potassium chloride at 20 degrees";
    EXPECT_EQ(w.TargetCrystalCount, 31);

    EXPECT_EQ(w.CrystalX, crystalX);
    EXPECT_EQ(w.CrystalY, crystalY);
    EXPECT_EQ(w.CrystalZ, crystalZ);
    EXPECT_EQ(w.Cercle.UBound(), circles);
    EXPECT_EQ(w.Cercle[0].Left(), ion0Left);
    EXPECT_NE(w.UpperLattice, nullptr);
}

// Adding water starts the clock, so the freeze command offers to freeze even when the picture
// was frozen before the last reset.
TEST(SceneWater, FreezeCommandOffersToFreezeTheRunningClock) {
    struct Case {
        const char* Before;
        const char* After;
    };
    for (const Case& c :
         {Case{"Congelar imatge", "Congelar imatge"}, Case{"Descongelar Imatge", "Congelar Imatge"},
          Case{"Congelar Imatge", "Congelar Imatge"}}) {
        SCOPED_TRACE(c.Before);
        SceneWindow s;
        s.w.AccionsCongelar.SetCaption(c.Before);
        AccionsLiquid_Click(s.w);
        EXPECT_EQ(s.w.AccionsCongelar.Caption(), c.After);
    }
}

// Emptying the scene releases the crystal and every circle but the hidden first one, and
// takes the counts of the scene about to be built. The marking flags go, their check marks
// stay for the caller to decide.
TEST(SceneClear, ReleasesTheCrystalAndAllButTheFirstCircle) {
    SceneWindow s;
    Solubilitat& w = s.w;
    w.SolidKBr.Choose();
    ASSERT_EQ(w.Cercle.UBound(), 97);
    ASSERT_NE(w.UpperLattice, nullptr);
    w.MarkSingleMode = w.SolidMarked = w.SolutionMarked = True;
    w.AccionsMarcarS.SetChecked(true);
    w.Capacity = 20;
    s.k.SceneIonCount = 81;

    ClearScene(w);

    EXPECT_EQ(w.Cercle.UBound(), 0);
    EXPECT_FALSE(w.Cercle[0].Visible());
    EXPECT_EQ(w.UpperLattice, nullptr);
    EXPECT_EQ(w.BaseLattice, nullptr);
    EXPECT_EQ(s.k.IonCount, 81);
    EXPECT_EQ(w.TargetCrystalCount, 81);
    EXPECT_EQ(w.Capacity, 0);
    EXPECT_EQ(w.MarkSingleMode, False);
    EXPECT_EQ(w.SolidMarked, False);
    EXPECT_EQ(w.SolutionMarked, False);
    EXPECT_TRUE(w.AccionsMarcarS.Checked());
}

// The restore that the reset runs reads the new IonCount, which may ask for more circles than
// exist after the count was lowered below the budget: only those that exist are recoloured.
TEST(SceneReset, RestoresBordersOfTheCirclesThatExist) {
    SceneWindow s(11);
    Solubilitat& w = s.w;
    w.SolidKCl.Choose();
    w.EinesPCD.Choose();
    w.EinesPCD.Choose();
    ASSERT_EQ(w.Cercle.UBound(), 97) << "7 a side, below the budget of 11";
    for (int i = 0; i <= w.Cercle.UBound(); ++i) {
        w.Cercle[i].SetBorderColor(Rgb(255, 255, 0));
        w.Cercle[i].SetBorderWidth(2);
    }
    w.AccionsMarcarUna.SetChecked(true);
    w.AccionsMarcarS.SetChecked(true);
    w.AccionsMarcarL.SetChecked(true);
    w.MarkSingleMode = w.SolidMarked = w.SolutionMarked = True;
    s.k.IonCount = 121;

    RestoreDefaultBorders(w);

    for (int i = 0; i <= w.Cercle.UBound(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(w.Cercle[i].BorderColor(), Rgb(0, 0, 255));
        EXPECT_EQ(w.Cercle[i].BorderWidth(), 1);
    }
    for (const MenuItem* m : {&w.AccionsMarcarUna, &w.AccionsMarcarS, &w.AccionsMarcarL}) {
        EXPECT_FALSE(m->Checked()) << m->Name();
    }
    EXPECT_EQ(w.MarkSingleMode, False);
    EXPECT_EQ(w.SolidMarked, False);
    EXPECT_EQ(w.SolutionMarked, False);
}

// The reset restores the borders only when a marking mode is on.
TEST(SceneReset, RestoresBordersOnlyWhileAMarkingModeIsOn) {
    for (bool marking : {true, false}) {
        SCOPED_TRACE(marking ? "marking" : "not marking");
        SceneWindow s;
        Solubilitat& w = s.w;
        w.Cercle[0].SetBorderColor(Rgb(255, 255, 0));
        w.AccionsMarcarL.SetChecked(true);
        w.SolutionMarked = marking ? True : False;

        AccionsInici_Click(w);

        EXPECT_EQ(w.Cercle[0].BorderColor(), marking ? Rgb(0, 0, 255) : Rgb(255, 255, 0));
        EXPECT_EQ(w.AccionsMarcarL.Checked(), !marking);
        EXPECT_EQ(w.SolutionMarked, False);
    }
}

// The two menu entries run the reset and the add-water command.
TEST(ScenePhases, MenuEntriesRunResetAndWater) {
    SceneWindow s;
    Solubilitat& w = s.w;
    w.mnuAccions.SetEnabled(true);
    w.AccionsLiquid.Choose();
    EXPECT_EQ(w.WaterAdded, True);
    w.AccionsInici.Choose();
    EXPECT_EQ(w.WaterAdded, False);
    EXPECT_FALSE(w.mnuAccions.Enabled());
}

} // namespace
} // namespace velmora::simulation
