// Pins the whole simulation's behaviour: from a fixed seed, each salt's run ends in a state
// whose hash is written below. A change that is meant to keep behaviour keeps these hashes; a
// change that is meant to alter it updates them in the same commit, saying why.
#include "simulation/chemistry/temperature.h"
#include "simulation/kinetics/clock.h"
#include "simulation/scene/scene_setup.h"
#include "simulation/ui/substance_commands.h"
#include "tests/simulation/scene_window.h"
#include "tests/simulation/state_hash.h"
#include "toolkit/seeded_random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>

namespace velmora::simulation {
namespace {

/// A run from one seed: the salt, the water, then 1500 ticks while the thermometer moves to
/// 100 °C, to 60 °C and back to 20 °C; ratio 2 and one "(+)" for the third case.
std::uint64_t SeededRun(void (*salt)(Solubilitat&), std::int16_t perSide, bool bigIons,
                        std::uint64_t seed) {
    SceneWindow s(perSide);
    toolkit::SeededRandom random(seed);
    s.fx.Env.Rand = &random;
    salt(s.w);
    if (bigIons) {
        EinesDiam2_Click(s.w);
        EinesDiamAfAu_Click(s.w);
    }
    AccionsLiquid_Click(s.w);
    const std::int16_t values[] = {200, 600, 1000};
    for (std::int16_t value : values) {
        s.w.VScrollTemp.SetValue(value);
        for (int t = 0; t < 500; ++t) {
            tmrRellotge_Timer(s.w);
        }
    }
    return HashState(s.k, s.w);
}

TEST(WholeState, RunsFromAFixedSeedEndInThePinnedState) {
    struct Case {
        const char* Name;
        void (*Salt)(Solubilitat&);
        std::int16_t PerSide;
        bool BigIons;
        std::uint64_t Expected;
    };
    const Case cases[] = {
        {"potassium chloride, 7 a side", SolidKCl_Click, 7, false, 0xcb70b40f94a9d5d9},
        {"potassium bromide, 11 a side", SolidKBr_Click, 11, false, 0x3b0db58c0eee8581},
        {"potassium iodide, 15 a side, ratio 2 and (+)", SolidKI_Click, 15, true,
         0x2509b423166199e3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::uint64_t first = SeededRun(c.Salt, c.PerSide, c.BigIons, 20261222);
        EXPECT_EQ(first, SeededRun(c.Salt, c.PerSide, c.BigIons, 20261222)) << "not reproducible";
        EXPECT_EQ(first, c.Expected) << std::hex << "0x" << first;
    }
}

} // namespace
} // namespace velmora::simulation
