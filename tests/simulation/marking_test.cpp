#include "simulation/ui/marking.h"

#include "simulation/chemistry/temperature.h"
#include "simulation/kinetics/clock.h"
#include "simulation/scene/scene_setup.h"
#include "simulation/ui/solubilitat.h"
#include "simulation/ui/substance_commands.h"
#include "tests/simulation/scene_window.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

namespace velmora::simulation {
namespace {

using toolkit::Rgb;

constexpr toolkit::Colour Blue = Rgb(0, 0, 255);
constexpr toolkit::Colour Yellow = Rgb(255, 255, 0);

bool IsMarked(Solubilitat& w, int i) {
    return w.Cercle[i].BorderColor() == Yellow;
}

/// Checks every circle of both layers: the listed ions of the movable layer carry the marked
/// border, every other circle the unmarked one.
void ExpectMarks(Solubilitat& w, const std::set<int>& marked, std::int16_t width) {
    for (int i = 0; i < 2 * w.K.IonCount; ++i) {
        SCOPED_TRACE(i);
        const bool want = marked.count(i) != 0;
        EXPECT_EQ(w.Cercle[i].BorderColor(), want ? Yellow : Blue);
        EXPECT_EQ(w.Cercle[i].BorderWidth(), want ? width : 1);
    }
}

/// No marking mode is on: the three flags are clear and no entry claims one with a check mark.
void ExpectNoMarkingMode(const Solubilitat& w) {
    for (const toolkit::MenuItem* m : {&w.AccionsMarcarUna, &w.AccionsMarcarS, &w.AccionsMarcarL}) {
        EXPECT_FALSE(m->Checked()) << m->Name();
    }
    EXPECT_EQ(w.MarkSingleMode, False);
    EXPECT_EQ(w.SolidMarked, False);
    EXPECT_EQ(w.SolutionMarked, False);
}

std::set<int> IonsIn(const Solubilitat& w, std::int16_t phase) {
    std::set<int> ions;
    for (int i = 0; i < w.K.IonCount; ++i) {
        if (w.K.IonState[static_cast<std::size_t>(i)] == phase) {
            ions.insert(i);
        }
    }
    return ions;
}

std::set<int> All(const Solubilitat& w) {
    std::set<int> ions;
    for (int i = 0; i < w.K.IonCount; ++i) {
        ions.insert(i);
    }
    return ions;
}

// Before water every ion of the movable layer stands in the crystal: the solid command marks all
// of them and none of the base layer under them; the solution command marks none but still
// shows its mode. Used again, each command takes back only what it marked; the border width
// follows the diameter ratio at the moment of marking.
TEST(MarkingPhases, WholePhasesBeforeWaterAtEachDiameterRatio) {
    struct Case {
        const char* Name;
        void (*Ratio)(Solubilitat&);
        std::int16_t Width;
    };
    const Case cases[] = {
        {"ratio 1", EinesDiamPre_Click, 2},
        {"ratio 1,5:1", EinesDiam15_Click, 3},
        {"ratio 2:1", EinesDiam2_Click, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SceneWindow s;
        Solubilitat& w = s.w;
        w.SolidKCl.Choose();
        c.Ratio(w);

        w.AccionsMarcarS.Choose();
        ExpectMarks(w, All(w), c.Width);
        EXPECT_EQ(w.SolidMarked, True);
        EXPECT_TRUE(w.AccionsMarcarS.Checked());

        w.AccionsMarcarL.Choose();
        ExpectMarks(w, All(w), c.Width);
        EXPECT_EQ(w.SolutionMarked, True);
        EXPECT_TRUE(w.AccionsMarcarL.Checked());

        w.AccionsMarcarS.Choose();
        ExpectMarks(w, {}, 1);
        EXPECT_EQ(w.SolidMarked, False);
        EXPECT_FALSE(w.AccionsMarcarS.Checked());
        EXPECT_TRUE(w.AccionsMarcarL.Checked()) << "the other mode stays";
    }
}

/// A crystal of 7 a side in one-by-one mode, with the hit squares laid out by hand: ions 3 and
/// 5 overlap (3 is the lower index), ion 8 stands alone, base ion 49 stands alone, and every
/// other ion is far away. A diameter of 128 twips keeps every edge exact.
struct ClickScene {
    SceneWindow s;
    Solubilitat& w = s.w;
    static constexpr float D = 128, H = D / 2;

    ClickScene() {
        w.SolidKCl.Choose();
        s.k.Diameter = D;
        for (int i = 0; i < 2 * s.k.IonCount; ++i) {
            Place(i, 50000, 50000);
        }
        Place(3, 1000, 1000);
        Place(5, 1000 + H, 1000);
        Place(8, 3000, 1000);
        Place(49, 5000, 1000);
    }
    void Place(int i, float left, float top) {
        s.k.IonLeft[static_cast<std::size_t>(i)] = left;
        s.k.IonTop[static_cast<std::size_t>(i)] = top;
    }
};

// A press in the scene toggles the first ion in index order whose square holds the point,
// whatever the button; a point outside every square, or on the base layer only, or any press
// while the one-by-one mode is off, changes nothing.
TEST(MarkingClicks, PressTogglesTheFirstIonWhoseSquareHoldsThePoint) {
    struct Press {
        int Button;
        float X, Y;
    };
    struct Case {
        const char* Name;
        bool SingleMode;
        bool SolidMarkedFirst;
        std::vector<Press> Presses;
        std::set<int> Marked;
    };
    constexpr float H = ClickScene::H, D = ClickScene::D;
    const Case cases[] = {
        {"centre of a lone ion, left button", true, false, {{1, 3000 + H, 1000 + H}}, {8}},
        {"right button", true, false, {{2, 3000 + H, 1000 + H}}, {8}},
        {"middle button", true, false, {{4, 3000 + H, 1000 + H}}, {8}},
        {"corner of the square counts", true, false, {{1, 3000 + D, 1000 + D}}, {8}},
        {"just outside the square", true, false, {{1, 3000 + D + 0.5f, 1000 + H}}, {}},
        {"overlap toggles the lower index", true, false, {{1, 1000 + D - 1, 1000 + H}}, {3}},
        {"the upper one alone", true, false, {{1, 1000 + D + 1, 1000 + H}}, {5}},
        {"second press unmarks", true, false, {{1, 3000 + H, 1000 + H}, {1, 3005, 1005}}, {}},
        {"two ions, one press each",
         true,
         false,
         {{1, 3000 + H, 1000 + H}, {1, 1000 + H, 1000 + H}},
         {3, 8}},
        {"outside every square", true, false, {{1, 200, 200}}, {}},
        {"base layer only", true, false, {{1, 5000 + H, 1000 + H}}, {}},
        {"mode off", false, false, {{1, 3000 + H, 1000 + H}}, {}},
        {"mode off leaves phase marks", false, true, {{1, 3000 + H, 1000 + H}}, {3, 5, 8}},
        {"press unmarks a phase mark", true, true, {{1, 3000 + H, 1000 + H}}, {3, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ClickScene scene;
        Solubilitat& w = scene.w;
        if (c.SolidMarkedFirst) {
            w.AccionsMarcarS.Choose();
        }
        if (c.SingleMode) {
            w.AccionsMarcarUna.Choose();
            ASSERT_TRUE(w.AccionsMarcarUna.Checked());
        }
        for (const Press& p : c.Presses) {
            w.Caja.MouseDown(p.Button, 0, p.X, p.Y);
        }
        for (int i : {3, 5, 8, 49}) {
            SCOPED_TRACE(i);
            EXPECT_EQ(IsMarked(w, i), c.Marked.count(i) != 0);
        }
        EXPECT_FALSE(IsMarked(w, 49)) << "the base layer is never marked";
    }
}

// The mode of "D'una en una" goes with its check mark; "Totes a color predeterminat" ends every
// mode and every mark, so the next "Totes les del Sòlid" marks the crystal at once.
TEST(MarkingModes, RestoreEndsEveryModeAndMark) {
    SceneWindow s;
    Solubilitat& w = s.w;
    w.SolidKCl.Choose();
    w.AccionsMarcarUna.Choose();
    EXPECT_EQ(w.MarkSingleMode, True);
    w.AccionsMarcarL.Choose();
    w.AccionsMarcarS.Choose();
    w.Caja.MouseDown(1, 0, s.k.IonLeft[0] + 1, s.k.IonTop[0] + 1);
    ASSERT_FALSE(IsMarked(w, 0));

    w.AccionsMarcarTotesPre.Choose();
    ExpectMarks(w, {}, 1);
    ExpectNoMarkingMode(w);
    w.Caja.MouseDown(1, 0, s.k.IonLeft[0] + 1, s.k.IonTop[0] + 1);
    ExpectMarks(w, {}, 1);

    w.AccionsMarcarS.Choose();
    ExpectMarks(w, All(w), 2);
}

// A mark is only a border: the ions marked in the crystal keep it as they dissolve, move and
// rejoin. A second "Totes les del Sòlid" unmarks only the ions still in the crystal; those in
// the solution stay marked until a press in one-by-one mode or the restore. A rebuild from the
// tools menu starts every circle unmarked, flags and check marks cleared.
TEST(MarkingLifecycle, MarksFollowTheirIonsThroughDissolvingAndRejoining) {
    SceneWindow s(SceneOptions().Edge(9).Seeded(20260214));
    Solubilitat& w = s.w;
    w.SolidKCl.Choose();
    w.AccionsMarcarS.Choose();
    w.AccionsLiquid.Choose();
    w.VScrollTemp.SetValue(200); // 100 °C: many ions dissolve
    for (int t = 0; t < 400; ++t) {
        tmrRellotge_Timer(w);
    }
    const std::set<int> dissolved = IonsIn(w, False);
    ASSERT_GE(dissolved.size(), 6u);
    ExpectMarks(w, All(w), 2);

    w.AccionsMarcarS.Choose();
    ExpectMarks(w, dissolved, 2);
    EXPECT_FALSE(w.AccionsMarcarS.Checked());

    // Cooling lets marked ions rejoin the crystal, where they stay marked.
    w.VScrollTemp.SetValue(1000);
    for (int t = 0; t < 1500; ++t) {
        tmrRellotge_Timer(w);
    }
    std::set<int> rejoined;
    for (int i : dissolved) {
        if (s.k.IonState[static_cast<std::size_t>(i)] == True) {
            rejoined.insert(i);
        }
    }
    ASSERT_FALSE(rejoined.empty()) << "no marked ion rejoined the crystal";
    ExpectMarks(w, dissolved, 2);

    // In one-by-one mode a press unmarks one of them: one whose square no lower index covers.
    const auto corner = [&](int i) {
        const auto at = static_cast<std::size_t>(i);
        return std::pair{s.k.IonLeft[at] + 1, s.k.IonTop[at] + 1};
    };
    int pressed = -1;
    for (int i : dissolved) {
        const auto [x, y] = corner(i);
        if (IonAt(w, x, y) == i) {
            pressed = i;
            break;
        }
    }
    ASSERT_GE(pressed, 0);
    w.AccionsMarcarUna.Choose();
    const auto [x, y] = corner(pressed);
    w.Caja.MouseDown(1, 0, x, y);
    std::set<int> still = dissolved;
    still.erase(pressed);
    ExpectMarks(w, still, 2);

    AccionsInici_Click(w);
    w.SolidKCl.Choose();
    w.AccionsMarcarS.Choose();
    w.AccionsMarcarUna.Choose();
    w.EinesPCA.Choose();
    ExpectMarks(w, {}, 1);
    ExpectNoMarkingMode(w);
}

} // namespace
} // namespace velmora::simulation
