#include "simulation/kinetics/clock.h"

#include "simulation/state/shared_kinetics.h"
#include "simulation/ui/solubilitat.h"
#include "simulation/ui/substance_commands.h"
#include "tests/fakes/fake_services.h"
#include "tests/simulation/scene_builder.h"
#include "tests/simulation/scene_window.h"
#include "tests/support/allocation_counter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace velmora::simulation {
namespace {

/// The main window with a potassium chloride crystal of 7 ions a side, and the random numbers
/// scripted from a fixed seed so that every run moves the ions the same way: for what the
/// window shows of the clock.
struct Simulation : SceneWindow {
    explicit Simulation(unsigned seed = 1) {
        std::mt19937 numbers(seed);
        for (int i = 0; i < 200000; ++i) {
            fx.Rand.Script.push_back(static_cast<float>(numbers() >> 8) / 16777216.0f);
        }
        SolidKCl_Click(w);
    }
    int Free() const {
        int n = 0;
        for (int i = 0; i < k.IonCount; ++i) {
            n += k.IonState[static_cast<std::size_t>(i)] == False ? 1 : 0;
        }
        return n;
    }
};

/// The model of a potassium chloride crystal of 7 ions a side with water at 20 °C, for the
/// clock's physics.
struct ChlorideRun : ModelScene {
    explicit ChlorideRun(std::uint64_t seed = 1) : ModelScene(ScenePlan::Of(1).Seeded(seed)) {}
    /// The capacity the test wants instead of the salt's.
    void SetCapacity(std::int16_t capacity) {
        state.Capacity = capacity;
        state.TargetCrystalCount = static_cast<std::int16_t>(k.IonCount - capacity);
    }
    /// Free ions after each of the next `ticks` ticks.
    std::vector<int> FreeAfterTicks(int ticks) {
        std::vector<int> free;
        for (int t = 0; t < ticks; ++t) {
            Tick();
            free.push_back(FreeIons());
        }
        return free;
    }
    /// Frees ion i in the middle of the liquid, away from everything; `slot` spreads them.
    void Park(int i, int slot, float vx, float vy, float vz) {
        const auto n = static_cast<std::size_t>(i);
        Free(i, 20 * k.WallThickness + k.BoxWidth / 2,
             TopY() + 600 + 300 * static_cast<float>(slot), k.BoxDepth / 2, vx, vy, vz);
        k.SiteVacancy[n] = k.IonKind[n];
    }
};

std::vector<std::string> Boxes(const Solubilitat& w) {
    return {w.txtNombreP.Text(), w.txtNombreSNeg.Text(), w.txtNombreSPos.Text(),
            w.txtNombreLNeg.Text(), w.txtNombreLPos.Text()};
}

std::vector<std::string> BoxTexts(int total, int solidMinus, int solidPlus, int solutionMinus,
                                  int solutionPlus) {
    return {"Nombre total d'ions: " + std::to_string(total),
            "Ions - (sòlid): " + std::to_string(solidMinus),
            "Ions + (sòlid): " + std::to_string(solidPlus),
            "Ions - (dissolució): " + std::to_string(solutionMinus),
            "Ions + (dissolució): " + std::to_string(solutionPlus)};
}

// The clock starts with water; its first tick finds the whole crystal (the base layer counted
// by formula) and moves nothing, and each tick shows the counts it sorted before it released
// the pair that saturation still asks for.
TEST(ClockCounts, BoxesFollowTheCrystalFromTheFirstTick) {
    Simulation r;
    AccionsLiquid_Click(r.w);
    ASSERT_EQ(r.w.Capacity, 18) << "potassium chloride at 20 °C";
    const SharedKinetics before = r.k;

    r.fx.Scheduler.Advance(50);
    EXPECT_EQ(Boxes(r.w), BoxTexts(98, 49, 49, 0, 0));
    int released = 0;
    for (int i = 0; i < 2 * r.k.IonCount; ++i) {
        const auto n = static_cast<std::size_t>(i);
        if (r.k.IonState[n] == False) {
            ++released;
            continue;
        }
        SCOPED_TRACE(i);
        EXPECT_EQ(r.k.IonX[n], before.IonX[n]);
        EXPECT_EQ(r.k.IonY[n], before.IonY[n]);
        EXPECT_EQ(r.k.IonVx[n], before.IonVx[n]) << "no free ion, no stirring, no step";
    }
    EXPECT_EQ(released, 2);

    struct Case {
        int Tick;
        std::vector<std::string> Expected;
    };
    const Case cases[] = {
        {2, BoxTexts(98, 48, 48, 1, 1)},
        {3, BoxTexts(98, 47, 47, 2, 2)},
        {10, BoxTexts(98, 40, 40, 9, 9)},
    };
    int tick = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Tick);
        r.fx.Scheduler.Advance(50 * (c.Tick - tick));
        tick = c.Tick;
        EXPECT_EQ(Boxes(r.w), c.Expected);
    }
}

// The window's pass after a tick redraws only the circles whose ions moved: the base layer and
// the crystal's ions keep their circles untouched, and a released ion's circle stays where it
// was until its first step.
TEST(ClockPicture, ATickRedrawsOnlyTheCirclesOfIonsThatMoved) {
    Simulation r;
    AccionsLiquid_Click(r.w);
    // Three ticks in, well below the capacity of 18: the next tick releases a pair.
    for (int t = 0; t < 3; ++t) {
        tmrRellotge_Timer(r.w);
    }
    std::vector<std::uint64_t> revisions;
    std::vector<bool> freeBefore;
    for (int i = 0; i < 2 * r.k.IonCount; ++i) {
        revisions.push_back(r.w.Cercle[i].Revision());
        freeBefore.push_back(r.k.IonState[static_cast<std::size_t>(i)] == False);
    }
    tmrRellotge_Timer(r.w);
    int released = 0;
    for (int i = 0; i < 2 * r.k.IonCount; ++i) {
        SCOPED_TRACE(i);
        const auto at = static_cast<std::size_t>(i);
        const toolkit::Shape& circle = r.w.Cercle[i];
        if (freeBefore[at]) {
            EXPECT_EQ(circle.Left(), r.k.IonLeft[at]);
            EXPECT_EQ(circle.Top(), r.k.IonTop[at]);
            continue;
        }
        released += r.k.IonState[at] == False ? 1 : 0;
        EXPECT_EQ(circle.Revision(), revisions[at]) << "a circle whose ion stayed is untouched";
    }
    EXPECT_EQ(released, 2) << "the tick released a pair, which waits for its first step";
}

// One pair leaves per tick while fewer ions are free than the capacity; at the capacity
// nothing more is released, and with one ion too many a single rejoin brings it back.
TEST(ClockEquilibrium, FreeCountSettlesAtTheCapacity) {
    struct Case {
        const char* Name;
        std::int16_t Capacity;
        unsigned Seed;
    };
    const Case cases[] = {{"capacity 6", 6, 1},
                          {"capacity 5", 5, 1},
                          {"capacity 5, other numbers", 5, 7},
                          {"capacity 5, more numbers", 5, 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ChlorideRun r(c.Seed);
        r.SetCapacity(c.Capacity);
        const std::vector<int> free = r.FreeAfterTicks(1500);
        EXPECT_EQ(std::vector<int>(free.begin(), free.begin() + 3), (std::vector<int>{2, 4, 6}));
        int firstAtCapacity = -1;
        for (int t = 3; t < static_cast<int>(free.size()); ++t) {
            if (firstAtCapacity < 0 && free[static_cast<std::size_t>(t)] == c.Capacity) {
                firstAtCapacity = t;
            }
            if (firstAtCapacity < 0) {
                ASSERT_EQ(free[static_cast<std::size_t>(t)], 6) << "tick " << t + 1;
            } else {
                ASSERT_EQ(free[static_cast<std::size_t>(t)], c.Capacity) << "tick " << t + 1;
            }
        }
        EXPECT_GE(firstAtCapacity, 0) << "an ion rejoined";
    }
}

// The decision at the end of a tick counts the ion that rejoined during it: with one ion too
// many and that one back in the crystal, no further rejoin is allowed.
TEST(ClockEquilibrium, ARejoinCountsInTheSameTicksDecision) {
    ChlorideRun r;
    r.SetCapacity(5);
    for (int i = 0; i < 6; ++i) {
        r.Park(i, i, 0.25f, 5, 0.25f);
    }
    // Ion 2, an anion, comes down on the site that anion 0 left.
    const LatticeAnchor& lattice = r.state.UpperAnchor;
    const auto two = static_cast<std::size_t>(2);
    r.k.IonX[two] = lattice.XB + 0.5f * r.k.Diameter;
    r.k.IonY[two] = r.state.CrystalSurfaceY(r.k);
    r.k.IonZ[two] = lattice.ZB + 0.5f * r.k.Diameter;
    r.state.CrystalAllowed = True;

    r.Tick();
    ASSERT_EQ(r.k.IonState[0], True) << "ion 0 is back at its site";
    EXPECT_EQ(r.FreeIons(), 5);
    EXPECT_EQ(r.state.CrystalAllowed, False);
    EXPECT_EQ(r.state.DissolveRequested, False);
}

// The free ions' velocities change owners: free ion FreeList[i] takes the velocity that
// ShuffledFree[i] had, ShuffledFree being the list shuffled from its end.
TEST(ClockStirring, FreeIonsSwapVelocitiesByTheShuffle) {
    ChlorideRun r;
    r.SetCapacity(3);
    r.Park(0, 0, 1, -2, 3);
    r.Park(2, 1, 4, -5, 6);
    r.Park(4, 2, 7, -8, 9);
    // Drawn for the list's positions 2, 1, 0: j = 0, then 1 and 0 (each swap with itself).
    r.UseScripted();
    r.Scripted.Script = {0.2f, 0.99f, 0.4f};
    r.Tick();
    EXPECT_EQ(r.Scripted.Reseeds, 1) << "the shuffle reseeds; nothing is released";
    EXPECT_EQ(
        std::vector<std::int16_t>(r.state.ShuffledFree.begin(), r.state.ShuffledFree.begin() + 3),
        (std::vector<std::int16_t>{4, 2, 0}));
    struct Case {
        int Ion;
        float Vx, Vy, Vz;
    };
    for (const Case& c : {Case{0, 7, -8, 9}, Case{2, 4, -5, 6}, Case{4, 1, -2, 3}}) {
        SCOPED_TRACE(c.Ion);
        const auto n = static_cast<std::size_t>(c.Ion);
        EXPECT_EQ(r.k.IonVx[n], c.Vx);
        EXPECT_EQ(r.k.IonVy[n], c.Vy);
        EXPECT_EQ(r.k.IonVz[n], c.Vz);
    }
}

// When the crystal holds no ion of one kind, only the other kind is released: the empty
// kind's list holds nothing but ions that are already free.
TEST(ClockEquilibrium, AReleaseSkipsAKindTheCrystalNoLongerHolds) {
    ChlorideRun r;
    r.SetCapacity(0);
    r.Tick(); // every list entry now names a crystal ion
    ASSERT_EQ(r.state.CrystalAnionCount, 25);
    for (int anion = 0; anion < r.k.IonCount; anion += 2) {
        r.Park(anion, anion / 2, 2, -3, 2);
        r.k.IonX[static_cast<std::size_t>(anion)] += static_cast<float>(anion % 4) * 60;
    }
    r.SetCapacity(49);
    r.Tick();

    EXPECT_EQ(r.state.CrystalAnionCount, 0);
    EXPECT_EQ(r.FreeIons(), 26) << "one cation joined the 25 free anions";
    for (int anion = 0; anion < r.k.IonCount; anion += 2) {
        SCOPED_TRACE(anion);
        EXPECT_EQ(std::abs(r.k.IonVy[static_cast<std::size_t>(anion)]), 3)
            << "no free anion was released again";
    }
}

TEST(ClockTick, AllocatesNothing) {
    Simulation r;
    AccionsLiquid_Click(r.w);
    for (int t = 0; t < 50; ++t) {
        tmrRellotge_Timer(r.w);
    }
    {
        const support::AllocationCounter counter;
        for (int t = 0; t < 200; ++t) {
            tmrRellotge_Timer(r.w);
        }
        EXPECT_EQ(counter.Count(), 0);
    }
    EXPECT_GT(r.Free(), 0);
}

} // namespace
} // namespace velmora::simulation
