// The model on its own and the model inside the window are the same model: a scene built
// without a window equals the window's after the same commands, ticks of the bare model end
// where the window's clock ends, and after every window tick each circle stands where its
// ion's projection says.
#include "simulation/ui/solubilitat.h"
#include "simulation/ui/substance_commands.h"
#include "tests/simulation/scene_builder.h"
#include "tests/simulation/scene_window.h"
#include "tests/simulation/state_hash.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace velmora::simulation {
namespace {

std::uint64_t ModelHash(const SharedKinetics& k, const ModelState& s) {
    return StateHash().Of(k, s, MainWindowState{});
}

/// Whether every circle of both layers stands at its ion's projected position.
::testing::AssertionResult CirclesAtProjections(const SceneWindow& s) {
    for (int i = 0; i < 2 * s.k.IonCount; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const toolkit::Shape& c = s.w.Cercle[i];
        if (c.Left() != s.k.IonLeft[at] || c.Top() != s.k.IonTop[at]) {
            return ::testing::AssertionFailure()
                   << "circle " << i << " at (" << c.Left() << ", " << c.Top() << ") instead of ("
                   << s.k.IonLeft[at] << ", " << s.k.IonTop[at] << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(ModelScene, EqualsTheWindowsSceneAndTicksAlike) {
    struct Case {
        const char* Name;
        ScenePlan Plan;
        void (*Salt)(Solubilitat&);
        void (*Ratio)(Solubilitat&);
    };
    const Case cases[] = {
        {"potassium chloride, 7 a side, cooled to 20 °C", {}, SolidKCl_Click, nullptr},
        {"potassium iodide, 9 a side, ratio 1.5, at 100 °C",
         ScenePlan::Of(3, 9).Ratio(1.5f).At(200).Seeded(7), SolidKI_Click, EinesDiam15_Click},
        {"potassium bromide, 11 a side, ratio 2, scaled 1.125, at 60 °C",
         ScenePlan::Of(2, 11).Ratio(2).Scaled(1.125f).At(600).Seeded(11), SolidKBr_Click,
         EinesDiam2_Click},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SceneWindow s(c.Plan.PerSide, c.Plan.Scale);
        // The seed drives the last rebuild, whose launch velocities are those of the scene.
        toolkit::SeededRandom random(c.Plan.Seed);
        if (c.Ratio == nullptr) {
            s.fx.Env.Rand = &random;
        }
        c.Salt(s.w);
        if (c.Ratio != nullptr) {
            s.fx.Env.Rand = &random;
            c.Ratio(s.w);
        }
        AccionsLiquid_Click(s.w);
        s.w.VScrollTemp.SetValue(c.Plan.Thermometer);

        ModelScene m(c.Plan);
        ASSERT_EQ(ModelHash(m.k, m.state), ModelHash(s.k, s.w)) << "the scenes differ";
        EXPECT_TRUE(CirclesAtProjections(s));

        for (int t = 0; t < 300; ++t) {
            tmrRellotge_Timer(s.w);
            m.Tick();
            if (t % 50 == 0 || t == 299) {
                SCOPED_TRACE(t);
                ASSERT_EQ(ModelHash(m.k, m.state), ModelHash(s.k, s.w)) << "the runs part";
                ASSERT_TRUE(CirclesAtProjections(s));
            }
        }
        EXPECT_GT(m.state.FreeCount, 0) << "the run dissolved something";
    }
}

} // namespace
} // namespace velmora::simulation
