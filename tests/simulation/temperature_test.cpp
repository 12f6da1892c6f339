/*
 * Checks the path from the temperature scroll bar to everything that depends on it: the solubility
 * curves, the caption and reading, the panel of grams and moles, the thermometer column and the
 * number of ions that can dissolve. The scroll bar runs backwards, 1000 being 20 °C and 200 being
 * 100 °C, with one unit worth a tenth of a degree. Some tests call the curve, column or capacity
 * function directly, while others go through the handler to show that it updates them together.
 */
#include "simulation/chemistry/temperature.h"

#include "simulation/chemistry/corbes_solubilitat.h"
#include "simulation/ui/solubilitat.h"
#include "tests/simulation/scene_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora::simulation {
namespace {

/// The main window laid out at one scale with the thermometer's constants and scroll range of
/// the load step. The scroll bar's handler is detached, a state the load step never leaves, so
/// that each test decides when the handler runs.
struct Thermometer : SceneWindow {
    explicit Thermometer(float scale = 1.0f)
        : SceneWindow(SceneOptions().AtScale(scale).Until(SceneStage::LaidOut)) {
        // Taken while the shape still has its laid-out height. Updating the thermometer resizes
        // this same shape, so a later reading would give the wrong reference height.
        w.ThermoTubeHeight = w.shpTermo2.Height();
        w.ThermoTopK = 400;
        w.ThermoBottomK = 250;
        // Detached before the range is set, because raising the minimum can clamp the value and
        // would then run the handler too early.
        w.VScrollTemp.Change = nullptr;
        w.VScrollTemp.SetMax(1000);
        w.VScrollTemp.SetMin(200);
    }

    // Calls the handler itself because the scroll bar no longer does, so it runs exactly once per
    // move, even when the value stays the same.
    void MoveTo(std::int16_t value) {
        w.VScrollTemp.SetValue(value);
        VScrollTemp_Change(w);
    }
};

TEST(SolubilityCurves, PassThroughTheirEndsAndAreStraight) {
    struct Case {
        const char* Name;
        float (*Curve)(double);
        float At20, At100;
    };
    const Case cases[] = {
        {"KCl", SolubilityKCl, 4.65f, 7.6f},
        {"KBr", SolubilityKBr, 5.31f, 8.57f},
        {"KI", SolubilityKI, 8.65f, 12.53f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(c.Curve(293.2), c.At20);
        EXPECT_EQ(c.Curve(373.2), c.At100);
        EXPECT_FLOAT_EQ(c.Curve(333.2), (c.At20 + c.At100) / 2);
        // 253.2 lies 40 K below the first end, half the 80 K span, so the line must continue by
        // half its rise. For KCl that is 4.65 - 1.475 = 3.175, with no clamping at 20 °C.
        EXPECT_FLOAT_EQ(c.Curve(253.2), c.At20 - (c.At100 - c.At20) / 2) << "below 20 °C";
    }
}

// The panel shows all three salts whatever salt is chosen; the caption and the reading round
// to a tenth of a degree. The grams of potassium bromide start at 631.8, shown as 632.
TEST(TemperatureHandler, CaptionReadingAndPanelFollowTheScrollBar) {
    struct Case {
        std::int16_t Value;
        float Temperature;
        const char* Caption;
        const char* Reading;
        std::vector<std::string> Panel; ///< txtAg, txtAmol, txtBg, txtBmol, txtCg, txtCmol
    };
    // The temperature is 293.2 + (1000 - Value) / 10, so 600 gives 333.2. The 999 row shows that
    // grams come from the unrounded moles: KI's moles rise by about 0.005 and still read 8.65, yet
    // its grams go from 1436 to 1437.
    const Case cases[] = {
        {1000,
         293.2f,
         "Solubilitat a  20 ºC",
         " 20",
         {" 347", " 4.65", " 632", " 5.31", " 1436", " 8.65"}},
        {200,
         373.2f,
         "Solubilitat a  100 ºC",
         " 100",
         {" 567", " 7.6", " 1020", " 8.57", " 2080", " 12.53"}},
        {999,
         293.3f,
         "Solubilitat a  20.1 ºC",
         " 20.1",
         {" 347", " 4.65", " 632", " 5.31", " 1437", " 8.65"}},
        {600,
         333.2f,
         "Solubilitat a  60 ºC",
         " 60",
         {" 457", " 6.13", " 826", " 6.94", " 1758", " 10.59"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Value);
        Thermometer t;
        Solubilitat& w = t.w;
        // Hidden first, so that the visibility checks prove the handler shows both labels.
        w.lblTermo.SetVisible(false);
        w.lblPropietats.SetVisible(false);
        t.MoveTo(c.Value);

        EXPECT_EQ(w.Temperature, c.Temperature);
        EXPECT_EQ(w.frSolubilitat.Caption(), c.Caption);
        EXPECT_EQ(w.lblTermo.Caption(), c.Reading);
        EXPECT_TRUE(w.lblTermo.Visible());
        // The reading rides above the liquid, so the column has to be moved before the label is
        // placed.
        EXPECT_EQ(w.lblTermo.Top(), w.shpTermo1.Top() - 150);
        EXPECT_TRUE(w.lblPropietats.Visible());
        EXPECT_EQ(SolubilityPanel(w), c.Panel);
    }
}

TEST(TemperatureHandler, RunsOnEveryChangeOfTheScrollBar) {
    SceneWindow s(SceneOptions().Until(SceneStage::Started));
    Solubilitat& w = s.w;
    std::vector<float> seen;
    // The original handler is copied before being replaced, so that the wrapper can run it and
    // then record the temperature it set.
    const auto handler = w.VScrollTemp.Change;
    ASSERT_TRUE(handler) << "wired by the window";
    w.VScrollTemp.Change = [&] {
        handler();
        seen.push_back(w.Temperature);
    };
    w.VScrollTemp.SetMax(1000);
    w.VScrollTemp.SetMin(200); // the design value 100 is clamped to 200
    w.VScrollTemp.SetValue(1000);
    // Setting the same value again must not run the handler; a third entry in the list would show
    // that it did.
    w.VScrollTemp.SetValue(1000);
    EXPECT_EQ(seen, (std::vector<float>{373.2f, 293.2f}));
}

// At 20 °C 43.2 of the scale's 150 K are liquid; the tube keeps its top, the column its
// bottom, and the liquid overlaps the empty part by 10 twips times the scale.
TEST(Thermometer, ColumnHeightsFollowTheTemperature) {
    struct Case {
        float Scale;
        std::int16_t Value;
        double LiquidPerH, EmptyPerH;
    };
    // The expected shares fit 0.1 + 1.8 * (T - 250) / 150. At 293.2 K that is 0.1 + 1.8 * 0.288 =
    // 0.6184 of the tube height, and the empty part takes the rest of 2.
    const Case cases[] = {
        {1.0f, 1000, 0.6184, 1.3816},    {1.0f, 200, 1.5784, 0.4216},
        {1.125f, 1000, 0.6184, 1.3816},  {1.125f, 200, 1.5784, 0.4216},
        {0.78125f, 600, 1.0984, 0.9016},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Scale << " at " << c.Value);
        Thermometer t(c.Scale);
        Solubilitat& w = t.w;
        const float h = w.ThermoTubeHeight;
        const float tubeTop = w.shpTermo2.Top();
        ASSERT_EQ(h, 1600 * c.Scale);
        w.Temperature = ScrollTemperature(c.Value);
        UpdateThermometer(w);

        EXPECT_NEAR(w.ThermoLiquidHeight / h, c.LiquidPerH, 1e-4);
        EXPECT_NEAR(w.ThermoEmptyHeight / h, c.EmptyPerH, 1e-4);
        EXPECT_NEAR(w.ThermoLiquidHeight + w.ThermoEmptyHeight, 2 * h, 1e-3);
        EXPECT_EQ(w.shpTermo1.Height(), w.ThermoLiquidHeight);
        EXPECT_EQ(w.shpTermo2.Height(), w.ThermoEmptyHeight);
        EXPECT_EQ(w.shpTermo2.Top(), tubeTop);
        // At scale 1 and 20 °C the empty part is about 2210.6 high, so the column starts 2200.6
        // below the tube's top.
        EXPECT_EQ(w.shpTermo1.Top(), tubeTop + w.ThermoEmptyHeight - 10 * c.Scale);
        EXPECT_NEAR(w.shpTermo1.Top() + w.shpTermo1.Height(), tubeTop + 2 * h - 10 * c.Scale, 1e-2)
            << "the column's bottom does not move";
    }
}

TEST(Capacity, FollowsSaltIonCountAndTemperature) {
    struct Case {
        const char* Name;
        std::int16_t Salt, IonCount, SceneIonCount, Value;
        float SolubilityBefore;
        std::int16_t Capacity, Target;
    };
    // Capacity and Target add up to IonCount, as in 18 + 31 = 49. The last row limits Capacity to
    // the 25 requested ions but still counts Target from 49, giving 24. With no salt the earlier
    // solubility is used even at 100 °C, so 4.65 gives the same 18 as KCl at 20 °C.
    const Case cases[] = {
        {"KCl 49 at 20", 1, 49, 49, 1000, 0, 18, 31},
        {"KCl 49 at 100", 1, 49, 49, 200, 0, 30, 19},
        {"KI 49 at 20", 3, 49, 49, 1000, 0, 34, 15},
        {"KI 49 at 100", 3, 49, 49, 200, 0, 49, 0},
        {"KBr 49 at 100", 2, 49, 49, 200, 0, 33, 16},
        {"KI 225 at 100", 3, 225, 225, 200, 0, 224, 1},
        {"KCl 225 at 20", 1, 225, 225, 1000, 0, 83, 142},
        {"no salt yet", 0, 49, 49, 200, 0, 0, 49},
        {"no salt keeps the last solubility", 0, 49, 49, 200, 4.65f, 18, 31},
        {"never above the requested scene", 3, 49, 25, 200, 0, 25, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Thermometer t;
        Solubilitat& w = t.w;
        t.k.IonCount = c.IonCount;
        t.k.SceneIonCount = c.SceneIonCount;
        w.SaltType = c.Salt;
        w.Solubility = c.SolubilityBefore;
        w.Temperature = ScrollTemperature(c.Value);
        UpdateCapacity(w.Sim);
        EXPECT_EQ(w.Capacity, c.Capacity);
        EXPECT_EQ(w.TargetCrystalCount, c.Target);
        if (c.Salt == 0) {
            EXPECT_EQ(w.Solubility, c.SolubilityBefore);
        }
    }
}

TEST(Capacity, TheHandlerRecomputesItForTheChosenSalt) {
    Thermometer t;
    // The counts and the salt are set directly, since capacity needs no crystal to be built.
    t.k.IonCount = t.k.SceneIonCount = 49;
    t.w.SaltType = 1;
    t.MoveTo(200);
    EXPECT_FLOAT_EQ(t.w.Solubility, 7.6f);
    EXPECT_EQ(t.w.Capacity, 30);
    // Cooling again must lower the capacity from 30 back to 18, so the handler cannot just keep
    // the highest value reached.
    t.MoveTo(1000);
    EXPECT_EQ(t.w.Capacity, 18);
    EXPECT_EQ(t.w.TargetCrystalCount, 31);
}

} // namespace
} // namespace velmora::simulation
