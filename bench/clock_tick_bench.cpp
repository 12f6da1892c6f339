// One tick of the simulation clock (tmrRellotge_Timer without drawing) against its floor: the
// squared distances of the same pairs, compared with the diameter and nothing else. A tick
// looks, for every free ion k, at ions k + 1 to IonCount - 1 (the collision scan) and then at
// every other ion of the movable layer (the push-out scan); the floor runs both scans over the
// scene as the tick leaves it, from the two points a step scans from. The worst state (KI saturated
// at 100 C, nearly every ion free) is also measured at several crystal sizes, to show how the tick
// grows with the ion count.
#include "bench/pair_floors.h"
#include "bench/ratio_rows.h"
#include "simulation/kinetics/clock.h"
#include "simulation/scene/scene_setup.h"
#include "simulation/state/shared_kinetics.h"
#include "simulation/ui/solubilitat.h"
#include "simulation/ui/substance_commands.h"
#include "toolkit/services.h"
#include "toolkit/system_random.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

namespace {

using namespace velmora;
using simulation::Solubilitat;

constexpr double TickIntervalNs = 50e6;
constexpr double GoalRatio = 2.0;
/// A tick with nothing to move has no floor; it must stay within 1 % of the clock interval.
constexpr double GoalBareTickMs = 0.5;

enum class SceneState { AllInCrystal, ChlorideAt20, IodideAt100 };

/// A scene of `perSide` ions a side with water, brought to the state asked for. Only the
/// random numbers are a real service; the window needs no other.
struct Scene {
    toolkit::SystemRandom rand;
    toolkit::Services env;
    simulation::SharedKinetics k;
    std::unique_ptr<Solubilitat> w;

    Scene(SceneState state, std::int16_t perSide) {
        env.Rand = &rand;
        k.ScaleFactor = 1;
        k.ScaledLayout = simulation::False;
        k.PerSide = perSide;
        k.BudgetCount = static_cast<std::int16_t>(perSide * perSide);
        w = std::make_unique<Solubilitat>(env, k);
        w->Show();
        if (state == SceneState::IodideAt100) {
            simulation::SolidKI_Click(*w);
        } else {
            simulation::SolidKCl_Click(*w);
        }
        simulation::AccionsLiquid_Click(*w);
        if (state == SceneState::AllInCrystal) {
            w->Capacity = 0;
            w->TargetCrystalCount = k.IonCount;
            return;
        }
        if (state == SceneState::IodideAt100) {
            w->VScrollTemp.SetValue(200);
        }
        // Saturate: one pair per tick up to the capacity, then time for it to settle.
        for (int t = 0; t < 2000 && Free() != w->Capacity; ++t) {
            simulation::tmrRellotge_Timer(*w);
        }
        for (int t = 0; t < 200; ++t) {
            simulation::tmrRellotge_Timer(*w);
        }
    }

    int Free() const {
        int n = 0;
        for (int i = 0; i < k.IonCount; ++i) {
            n += k.IonState[static_cast<std::size_t>(i)] == simulation::False ? 1 : 0;
        }
        return n;
    }
};

/// The floor: for every free ion, the collision scan over the ions after it from where its step
/// began, and the push-out scan over all the others from where the step left it, each a squared
/// distance compared with the squared diameter. The two scans of the later ions look from two
/// points, as the tick's do: from one point they would be the same loop twice, which the compiler
/// folds into one, and the floor would leave out a third of the tick's pairs. The push-out scan
/// runs over the whole layer in one loop, the ion itself included (at 0 from its own point it
/// always counts, once), which is quicker than two loops around it.
int BarePairs(const simulation::SharedKinetics& k) {
    const float *x = k.IonX.data(), *y = k.IonY.data(), *z = k.IonZ.data();
    const float reach = k.Diameter * k.Diameter;
    const int n = k.IonCount;
    int close = 0;
    for (int i = 0; i < n; ++i) {
        const auto a = static_cast<std::size_t>(i);
        if (k.IonState[a] != simulation::False) {
            continue;
        }
        // A step moves an ion by its velocity, so one velocity back is where it began.
        const float bx = x[a] - k.IonVx[a], by = y[a] - k.IonVy[a], bz = z[a] - k.IonVz[a];
        close += bench::CloseCount(x, y, z, i + 1, n, bx, by, bz, reach);
        close += bench::CloseCount(x, y, z, 0, n, x[a], y[a], z[a], reach) - 1;
    }
    return close;
}

void ClockTick(benchmark::State& state, SceneState which, std::int16_t perSide,
               const std::string& what) {
    Scene scene(which, perSide);
    const int freeAtStart = scene.Free();
    const double tickNs =
        bench::NsPerIteration(state, [&] { simulation::tmrRellotge_Timer(*scene.w); });
    state.counters["ions"] = scene.k.IonCount;
    state.counters["free"] = freeAtStart;
    state.counters["pct_of_50ms"] = 100 * tickNs / TickIntervalNs;
    // With no free ion there are no pairs, and so no floor: the tick is only its bookkeeping.
    const double floorNs =
        freeAtStart > 0 ? bench::NsPerCall(300, [&] { return BarePairs(scene.k); }) : 0;
    bench::RecordRatio(state, what, tickNs, floorNs, freeAtStart > 0 ? GoalRatio : GoalBareTickMs);
}

struct TickScene {
    const char* Name;
    SceneState State;
    std::int16_t PerSide;
    const char* What;
};

// The last three are the growth of the worst state with the crystal's size. 15 a side is the
// largest crystal whose two layers (2 x 15 x 15 = 450 ions) fit the per-ion tables.
const TickScene TickScenes[] = {
    {"AllInCrystal", SceneState::AllInCrystal, 15, "tick, 225 ions all in crystal"},
    {"ChlorideSaturatedAt20C", SceneState::ChlorideAt20, 15, "tick, KCl saturated at 20 C"},
    {"IodideSaturatedAt100C", SceneState::IodideAt100, 15, "tick, KI saturated at 100 C"},
    {"IodideAt100C_7", SceneState::IodideAt100, 7, "tick growth, KI at 100 C, 7 a side"},
    {"IodideAt100C_10", SceneState::IodideAt100, 10, "tick growth, KI at 100 C, 10 a side"},
    {"IodideAt100C_13", SceneState::IodideAt100, 13, "tick growth, KI at 100 C, 13 a side"},
};

static_assert(2 * 15 * 15 <= simulation::IonTableSize && 2 * 16 * 16 > simulation::IonTableSize,
              "the growth figure stops at the largest crystal the tables hold");

} // namespace

int main(int argc, char** argv) {
    for (const TickScene& t : TickScenes) {
        benchmark::RegisterBenchmark((std::string("ClockTick/") + t.Name).c_str(), ClockTick,
                                     t.State, t.PerSide, std::string(t.What))
            ->Unit(benchmark::kMicrosecond);
    }
    return velmora::bench::RunAndReport(argc, argv);
}
