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

/// The thermometer's values of a run, 500 ticks each: down from 100 °C (200) to 20 °C (1000),
/// or up from 20 °C to 100 °C and back to 60 °C.
constexpr std::int16_t Cooling[] = {200, 600, 1000};
constexpr std::int16_t Heating[] = {1000, 600, 200, 600};

/// A run from one seed: the salt, the ion size (a ratio command, then "(+)" when `tuned`), the
/// water, then 500 ticks at each thermometer value of the sweep.
template <std::size_t N>
std::uint64_t SeededRun(void (*salt)(Solubilitat&), std::int16_t perSide,
                        void (*ratio)(Solubilitat&), bool tuned, const std::int16_t (&sweep)[N],
                        std::uint64_t seed) {
    SceneWindow s(perSide);
    toolkit::SeededRandom random(seed);
    s.fx.Env.Rand = &random;
    salt(s.w);
    if (ratio != nullptr) {
        ratio(s.w);
    }
    if (tuned) {
        EinesDiamAfAu_Click(s.w);
    }
    AccionsLiquid_Click(s.w);
    for (std::int16_t value : sweep) {
        s.w.VScrollTemp.SetValue(value);
        for (int t = 0; t < 500; ++t) {
            tmrRellotge_Timer(s.w);
        }
    }
    return HashState(s.k, s.w);
}

std::uint64_t SeededRun(void (*salt)(Solubilitat&), std::int16_t perSide, bool bigIons,
                        std::uint64_t seed) {
    return SeededRun(salt, perSide, bigIons ? EinesDiam2_Click : nullptr, bigIons, Cooling, seed);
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

TEST(WholeState, HeatingRunsAtEachIonSizeEndInThePinnedState) {
    struct Case {
        const char* Name;
        void (*Salt)(Solubilitat&);
        std::int16_t PerSide;
        void (*Ratio)(Solubilitat&);
        std::uint64_t Expected;
    };
    const Case cases[] = {
        {"potassium iodide, 9 a side, ratio 1", SolidKI_Click, 9, EinesDiamPre_Click,
         0xcf74f6ddc152c0df},
        {"potassium chloride, 13 a side, ratio 1.5", SolidKCl_Click, 13, EinesDiam15_Click,
         0x5b63c27be9414ef8},
        {"potassium bromide, 7 a side, ratio 2", SolidKBr_Click, 7, EinesDiam2_Click,
         0xfde7d316c0398bdd},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::uint64_t first = SeededRun(c.Salt, c.PerSide, c.Ratio, false, Heating, 20261223);
        EXPECT_EQ(first, SeededRun(c.Salt, c.PerSide, c.Ratio, false, Heating, 20261223))
            << "not reproducible";
        EXPECT_EQ(first, c.Expected) << std::hex << "0x" << first;
    }
}

} // namespace
} // namespace velmora::simulation
