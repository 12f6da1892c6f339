#include "simulation/kinetics/clock.h"
#include "simulation/scene/c_solido.h"
#include "simulation/scene/scene_setup.h"
#include "simulation/state/shared_kinetics.h"
#include "simulation/ui/solubilitat.h"
#include "simulation/ui/substance_commands.h"
#include "tests/fakes/fake_services.h"
#include "tests/fakes/interface_fuzzer.h"
#include "tests/fakes/seeded_run.h"
#include "tests/simulation/scene_builder.h"
#include "tests/simulation/state_invariants.h"
#include "toolkit/seeded_random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace velmora::simulation {
namespace {

constexpr int SoakTicks = 20000;
/// Ticks that the free count may take to reach the capacity after a step of 5 °C. Over 457
/// soaks (90 580 steps) half the steps took at most 5 ticks, 99 % at most 161, 99.9 % at most
/// 303 and the slowest 586: the slow ones are cooling steps near 20 °C, where few sites are
/// vacant and an ion must come down on one of its own kind. Beyond 200 ticks the share falls
/// about fivefold every 100 ticks, so 1000 ticks (50 s of simulation) leaves a soak a few
/// chances in a million to fail by bad luck.
constexpr int TicksToCapacityBound = 1000;

/// The thermometer's values of the sweep: 20 °C to 100 °C and back in steps of 5 °C.
std::vector<std::int16_t> Sweep() {
    std::vector<std::int16_t> values;
    for (int v = 1000; v >= 200; v -= 50) {
        values.push_back(static_cast<std::int16_t>(v));
    }
    for (int v = 250; v <= 1000; v += 50) {
        values.push_back(static_cast<std::int16_t>(v));
    }
    return values;
}

/// A model scene of one salt with water at 20 °C, and what its base layer and kinds were
/// built with, which no tick may change.
struct Soak : ModelScene {
    std::array<std::int16_t, IonTableSize> kinds{};
    std::array<float, IonTableSize> baseX{}, baseY{}, baseZ{};

    explicit Soak(const ScenePlan& plan) : ModelScene(plan) {
        kinds = k.IonKind;
        baseX = k.IonX, baseY = k.IonY, baseZ = k.IonZ;
    }

    /// What the thermometer's change does to the model.
    void SetThermometer(std::int16_t value) {
        state.Temperature = ScrollTemperature(value);
        UpdateCapacity(sim);
    }

    /// Every invariant of the state after a tick; empty when all hold, else the first broken.
    std::string Broken() const {
        const ModelState& w = state;
        const int n = k.IonCount;
        if (std::string counts = TickCountsBroken(k, w); !counts.empty()) {
            return counts;
        }
        if (k.IonKind != kinds) {
            return "a kind changed";
        }
        const float d = k.Diameter;
        const float leftX = 20 * k.WallThickness;
        const float topY = 20 * k.WallThickness + w.VesselTop + k.DepthY + w.AirGap;
        const float liquid = k.BoxHeight - 2 * d * k.SpacingFactor;
        const float rightX = leftX + k.BoxWidth - d;
        const float lowY = topY + liquid - d;
        const float backZ = 0 + k.BoxDepth - d;
        const LatticeAnchor& lattice = w.UpperAnchor;
        const double step = static_cast<double>(k.SpacingFactor * d) * 1.9 / 2;
        for (int i = 0; i < 2 * n; ++i) {
            const auto a = static_cast<std::size_t>(i);
            const auto ion = [i] { return " (ion " + std::to_string(i) + ")"; };
            for (float v : {k.IonX[a], k.IonY[a], k.IonZ[a], k.IonVx[a], k.IonVy[a], k.IonVz[a],
                            k.IonLeft[a], k.IonTop[a]}) {
                if (!std::isfinite(v)) {
                    return "not finite" + ion();
                }
            }
            if (i >= n) {
                if (k.IonState[a] != True || k.IonX[a] != baseX[a] || k.IonY[a] != baseY[a] ||
                    k.IonZ[a] != baseZ[a]) {
                    return "the base layer moved" + ion();
                }
                continue;
            }
            const std::int16_t vacancy = k.SiteVacancy[a];
            if (vacancy != 0 && vacancy != k.IonKind[a]) {
                return "SiteVacancy is neither 0 nor the ion's kind" + ion();
            }
            if ((vacancy != 0) != (k.IonState[a] == False)) {
                return "a site is vacant while its ion is bound, or taken while it is free" + ion();
            }
            if (k.IonState[a] == False) {
                if (k.IonX[a] < leftX || k.IonX[a] > rightX || k.IonY[a] < topY ||
                    k.IonY[a] > lowY || k.IonZ[a] < 0 || k.IonZ[a] > backZ) {
                    return "a free ion outside the box" + ion();
                }
                continue;
            }
            // A bound ion sits at its own site, so no two bound ions share one.
            const bool cation = k.IonKind[a] == 2;
            const double offsetX = cation ? w.CationOffsetX : 0;
            const double offsetY = cation ? w.CationOffsetY : 0;
            const double siteX = (i % k.PerSide) * step + lattice.XB + offsetX;
            const double siteZ = (i / k.PerSide) * step + lattice.ZB + offsetX;
            const double siteY = lattice.YB + offsetY;
            if (std::fabs(k.IonX[a] - siteX) > 0.01 || std::fabs(k.IonY[a] - siteY) > 0.01 ||
                std::fabs(k.IonZ[a] - siteZ) > 0.01) {
                return "a bound ion away from its own site" + ion();
            }
        }
        return {};
    }
};

// Every salt at 7 and 15 ions a side, through 20 000 ticks of seeded random numbers while the
// temperature sweeps from 20 °C to 100 °C and back: every tick keeps the state whole, and after
// every temperature step the free count reaches the new capacity within a bounded time and then
// stays there until the next step.
TEST(SoakRun, EverySaltHoldsItsInvariantsAndFollowsTheTemperature) {
    struct Case {
        const char* Name;
        ScenePlan Plan;
    };
    const Case cases[] = {
        {"potassium chloride, 7 a side", ScenePlan::Of(1, 7).Seeded(101)},
        {"potassium bromide, 7 a side", ScenePlan::Of(2, 7).Seeded(102)},
        {"potassium iodide, 7 a side", ScenePlan::Of(3, 7).Seeded(103)},
        {"potassium chloride, 15 a side", ScenePlan::Of(1, 15).Seeded(104)},
        {"potassium bromide, 15 a side", ScenePlan::Of(2, 15).Seeded(105)},
        {"potassium iodide, 15 a side", ScenePlan::Of(3, 15).Seeded(106)},
    };
    const std::vector<std::int16_t> sweep = Sweep();
    const auto stages = static_cast<int>(sweep.size());
    const auto started = std::chrono::steady_clock::now();
    int slowest = 0;
    double total = 0;
    int steps = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Soak s(c.Plan);
        int tick = 0, slowestHere = 0;
        for (int stage = 0; stage < stages; ++stage) {
            const std::int16_t value = sweep[static_cast<std::size_t>(stage)];
            s.SetThermometer(value);
            const int end = stage + 1 == stages ? SoakTicks : (stage + 1) * (SoakTicks / stages);
            int reached = -1;
            for (int t = 0; tick < end; ++t, ++tick) {
                s.Tick();
                const std::string broken = s.Broken();
                ASSERT_TRUE(broken.empty()) << broken << " after tick " << tick + 1;
                const int free = s.FreeIons();
                if (reached < 0 && free == s.state.Capacity) {
                    reached = t + 1;
                }
                ASSERT_TRUE(reached < 0 || free == s.state.Capacity)
                    << "the free count left the capacity " << s.state.Capacity << " at value "
                    << value << ", tick " << tick + 1;
            }
            ASSERT_GE(reached, 0) << "capacity " << s.state.Capacity << " never reached at value "
                                  << value;
            EXPECT_LE(reached, TicksToCapacityBound) << "at value " << value;
            slowestHere = std::max(slowestHere, reached);
            total += reached;
            ++steps;
        }
        slowest = std::max(slowest, slowestHere);
        std::cout << "[ soak     ] " << c.Name << ": capacity reached within " << slowestHere
                  << " ticks of each temperature step\n";
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
    std::cout << "[ soak     ] slowest step " << slowest << " ticks, mean " << total / steps << "; "
              << took.count() << " s\n";
}

/// The seeded soak's default length and seed; VELMORA_SOAK_TICKS and VELMORA_SOAK_SEED change
/// them.
constexpr long DefaultSoakTicks = 100000;
constexpr std::uint64_t DefaultSoakSeed = 20250601;

/// A main window at a display scale and a default crystal edge, drawing its numbers from a
/// seed of its own.
struct SeededWindow {
    fakes::FakeEnvironment fx;
    toolkit::SeededRandom numbers;
    SharedKinetics k;
    Solubilitat w{fx.Env, k};
    StateInvariants invariants{k, w};

    SeededWindow(std::uint64_t seed, float scale, std::int16_t perSide) : numbers(seed) {
        fx.Env.Rand = &numbers;
        k.ScaleFactor = scale;
        k.ScaledLayout = scale != 1 ? True : False;
        k.PerSide = perSide;
        k.BudgetCount = static_cast<std::int16_t>(perSide * perSide);
        w.Show();
    }
};

/// The thermometer's program: holds of random length, broken by small steps, jumps anywhere
/// in the range, and sweeps that move the bar a few steps every tick up to a random end.
struct TemperatureProgram {
    int HoldLeft = 0;
    int SweepTo = -1;
    int SweepStep = 0;
    /// Ticks since the value last changed, and whether the free count has met the capacity.
    int Held = 0;
    bool Reached = true;
    /// The most ticks the free count took to meet the capacity after a move; how many holds
    /// of 100 ticks or more (a sweep moves the bar every tick) ended before it did, and the
    /// longest of them.
    int Slowest = 0, Unmet = 0, LongestUnmet = 0;

    /// Counts one tick at the current value.
    void AfterTick(bool atCapacity) {
        ++Held;
        if (!Reached && atCapacity) {
            Reached = true;
            Slowest = std::max(Slowest, Held);
        }
    }
    void End() {
        if (!Reached && Held >= 100) {
            ++Unmet;
            LongestUnmet = std::max(LongestUnmet, Held);
        }
    }

    /// Moves the bar (or not) before a tick.
    void BeforeTick(fakes::Choices& c, toolkit::ScrollBar& bar) {
        int value = bar.Value();
        if (SweepTo >= 0) {
            value = SweepStep > 0 ? std::min(value + SweepStep, SweepTo)
                                  : std::max(value + SweepStep, SweepTo);
            if (value == SweepTo) {
                SweepTo = -1;
            }
        } else if (--HoldLeft < 0) {
            HoldLeft = c.Between(20, 600);
            const int kind = c.Below(10);
            if (kind < 4) {
                value += (c.Chance(0.5f) ? 1 : -1) * c.Between(1, 100);
            } else if (kind < 7) {
                value = c.Between(bar.Min(), bar.Max());
            } else {
                SweepTo = c.Between(bar.Min(), bar.Max());
                SweepStep = (SweepTo > value ? 1 : -1) * c.Between(1, 20);
            }
        }
        value = std::clamp(value, static_cast<int>(bar.Min()), static_cast<int>(bar.Max()));
        if (value != bar.Value()) {
            End();
            bar.SetValue(static_cast<std::int16_t>(value));
            Held = 0;
            Reached = false;
        }
    }
};

// A soak from a printed seed (VELMORA_SOAK_TICKS ticks, VELMORA_SOAK_SEED): windows at the
// three display scales and the five default crystal edges; in each, runs of every salt at
// every diameter ratio, after random particle-count and fine-tuning commands chosen from the
// menus, with the thermometer held, stepped, swept and jumped at random while the clock runs,
// each run ended by the reset. After every command and every tick the whole state keeps its
// invariants: counts per phase and kind, ions in the box or at their own sites, vacancies,
// finite values, circles where their ions are drawn, releases only up to the capacity.
TEST(SoakRun, SeededCommandsAndSweepsKeepEveryInvariant) {
    const fakes::SeededRun run = fakes::ReadSeededRun("VELMORA_SOAK_TICKS", DefaultSoakTicks,
                                                      "VELMORA_SOAK_SEED", DefaultSoakSeed);
    ASSERT_TRUE(run.Error.empty()) << run.Error;
    std::cout << "[ soak     ] ticks: " << run.Describe("VELMORA_SOAK_TICKS", "VELMORA_SOAK_SEED")
              << std::endl;

    const float scales[] = {1, 1.125f, 0.78125f};
    const std::int16_t edges[] = {7, 9, 11, 13, 15};
    const auto started = std::chrono::steady_clock::now();
    long tick = 0;
    int windows = 0, runs = 0, tunedRuns = 0, slowest = 0, unmet = 0, longestUnmet = 0;
    std::array<int, 16> edgeRuns{};
    while (tick < run.Count) {
        const int index = windows++;
        fakes::Choices c(fakes::PartSeed(run.Seed, 2 * static_cast<std::uint64_t>(index)));
        SeededWindow s(fakes::PartSeed(run.Seed, 2 * static_cast<std::uint64_t>(index) + 1),
                       scales[index % 3], edges[index % 5]);
        Solubilitat& w = s.w;
        for (int r = 0; r < 3 && tick < run.Count; ++r, ++runs) {
            std::ostringstream story;
            story << "window " << index << " (scale " << s.k.ScaleFactor << ", " << s.k.PerSide
                  << " a side), run " << r << ":";
            const auto use = [&](toolkit::MenuItem& item) {
                story << " " << item.Name();
                item.Choose();
                return s.invariants.Check();
            };
            std::string broken;
            toolkit::MenuItem* const saltEntries[] = {&w.SolidKCl, &w.SolidKBr, &w.SolidKI};
            toolkit::MenuItem* const ratioEntries[] = {&w.EinesDiamPre, &w.EinesDiam15,
                                                       &w.EinesDiam2};
            toolkit::MenuItem* const countEntries[] = {&w.EinesPCPre, &w.EinesPCA, &w.EinesPCD};
            broken = use(*saltEntries[runs % 3]);
            if (broken.empty()) {
                broken = use(*ratioEntries[(runs / 3) % 3]);
            }
            for (int n = c.Below(4); n > 0 && broken.empty(); --n) {
                broken = use(*countEntries[c.Below(3)]);
            }
            int presses = 0;
            if (c.Chance(0.6f)) {
                toolkit::MenuItem& tune = c.Chance(0.7f) ? w.EinesDiamAfAu : w.EinesDiamAfDi;
                for (int n = c.Between(1, 25); n > 0 && broken.empty(); --n, ++presses) {
                    tune.Choose();
                    broken = s.invariants.Check();
                }
                story << " " << tune.Name() << " x" << presses;
                tunedRuns += w.AnionDiameter != w.AnionBaseDiameter * s.k.DiameterScale ? 1 : 0;
            }
            if (broken.empty()) {
                broken = use(w.AccionsLiquid);
            }
            ASSERT_TRUE(broken.empty()) << broken << "; " << story.str();
            ++edgeRuns[static_cast<std::size_t>(s.k.PerSide)];

            TemperatureProgram temperature;
            const long end = std::min(run.Count, tick + c.Between(800, 3200));
            for (; tick < end; ++tick) {
                temperature.BeforeTick(c, w.VScrollTemp);
                s.invariants.BeforeTick();
                tmrRellotge_Timer(w);
                broken = s.invariants.AfterTick();
                ASSERT_TRUE(broken.empty())
                    << broken << " after tick " << tick + 1 << " of the soak; " << story.str()
                    << ", thermometer at " << w.VScrollTemp.Value() << ", capacity " << w.Capacity
                    << "; seed " << run.Seed;
                temperature.AfterTick(PhaseCounts::Of(s.k).MovableFree == w.Capacity);
            }
            temperature.End();
            slowest = std::max(slowest, temperature.Slowest);
            unmet += temperature.Unmet;
            longestUnmet = std::max(longestUnmet, temperature.LongestUnmet);
            broken = use(w.AccionsInici);
            ASSERT_TRUE(broken.empty()) << broken << "; " << story.str();
        }
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
    std::cout << "[ soak     ] " << tick << " ticks in " << windows << " windows, " << runs
              << " runs (" << tunedRuns << " fine-tuned); runs per edge 7..15:";
    for (int e : edges) {
        std::cout << " " << edgeRuns[static_cast<std::size_t>(e)];
    }
    std::cout << "; after the thermometer moved the free count met the capacity within " << slowest
              << " ticks (" << unmet << " holds, the longest " << longestUnmet
              << " ticks, ended before it did); " << took.count() << " s" << std::endl;
}

} // namespace
} // namespace velmora::simulation
