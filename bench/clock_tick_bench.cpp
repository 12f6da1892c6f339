// One tick of the simulation clock with 225 movable ions, against the bare loop that computes
// the distances of the same pairs and nothing else, the reference that the tick's cost is
// measured against. Each tick benchmark reports, besides its own time, the bare loop's time over
// the same scene, their ratio and the tick's share of the 50 ms clock interval.
#include "simulation/kinetics/clock.h"
#include "simulation/scene/scene_setup.h"
#include "simulation/state/shared_kinetics.h"
#include "simulation/ui/solubilitat.h"
#include "simulation/ui/substance_commands.h"
#include "toolkit/services.h"
#include "toolkit/system_random.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

using namespace velmora;
using simulation::Solubilitat;

constexpr double TickIntervalNs = 50e6;

enum class SceneState { AllInCrystal, ChlorideAt20, IodideAt100 };

/// A 15-ions-a-side scene with water, brought to the state asked for. Only the random numbers
/// are a real service; the window needs no other.
struct Scene {
    toolkit::SystemRandom rand;
    toolkit::Services env;
    simulation::SharedKinetics k;
    std::unique_ptr<Solubilitat> w;

    explicit Scene(SceneState state) {
        env.Rand = &rand;
        k.ScaleFactor = 1;
        k.ScaledLayout = simulation::False;
        k.PerSide = 15;
        k.BudgetCount = 225;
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

float Distance(const simulation::SharedKinetics& k, int i, int j) {
    const auto a = static_cast<std::size_t>(i), b = static_cast<std::size_t>(j);
    const float dy = k.IonY[b] - k.IonY[a];
    const float dx = k.IonX[b] - k.IonX[a];
    const float dz = k.IonZ[b] - k.IonZ[a];
    return std::sqrt(dy * dy + dx * dx + dz * dz);
}

/// The pairs one tick looks at: for every free ion k, the collision scan over k + 1 to
/// IonCount - 1 and the push-out scan over every other ion of the movable layer.
float BarePairs(const simulation::SharedKinetics& k) {
    float sum = 0;
    for (int i = 0; i < k.IonCount; ++i) {
        if (k.IonState[static_cast<std::size_t>(i)] != simulation::False) {
            continue;
        }
        for (int j = i + 1; j < k.IonCount; ++j) {
            sum += Distance(k, i, j);
        }
        for (int j = 0; j < k.IonCount; ++j) {
            if (j != i) {
                sum += Distance(k, i, j);
            }
        }
    }
    return sum;
}

double BareNs(const simulation::SharedKinetics& k) {
    constexpr int Repeats = 300;
    const auto start = std::chrono::steady_clock::now();
    for (int r = 0; r < Repeats; ++r) {
        benchmark::DoNotOptimize(BarePairs(k));
    }
    const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
    return took.count() / Repeats;
}

struct Figures {
    int Free;
    double TickNs, BareNs;
};

std::map<std::string, Figures>& Summary() {
    static std::map<std::string, Figures> figures;
    return figures;
}

void ClockTick(benchmark::State& state, SceneState which, const char* name) {
    Scene scene(which);
    const int freeAtStart = scene.Free();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        simulation::tmrRellotge_Timer(*scene.w);
        benchmark::ClobberMemory();
    }
    const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
    const double tickNs = took.count() / static_cast<double>(state.iterations());
    const double bareNs = BareNs(scene.k);
    state.counters["free"] = freeAtStart;
    state.counters["tick_us"] = tickNs / 1000;
    state.counters["bare_us"] = bareNs / 1000;
    // With no free ion there are no pairs: the bare loop only runs over the states.
    state.counters["tick/bare"] = freeAtStart > 0 ? tickNs / bareNs : 0;
    state.counters["pct_of_50ms"] = 100 * tickNs / TickIntervalNs;
    // The last call is the measured run; it overwrites the estimates of the earlier ones.
    Summary()[name] = {freeAtStart, tickNs, bareNs};
}

void BarePairLoop(benchmark::State& state, SceneState which) {
    Scene scene(which);
    for (auto _ : state) {
        benchmark::DoNotOptimize(BarePairs(scene.k));
    }
    state.counters["free"] = scene.Free();
}

BENCHMARK_CAPTURE(ClockTick, AllInCrystal, SceneState::AllInCrystal,
                  "tick, 225 ions all in crystal")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ClockTick, ChlorideSaturatedAt20C, SceneState::ChlorideAt20,
                  "tick, KCl saturated at 20 C")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ClockTick, IodideSaturatedAt100C, SceneState::IodideAt100,
                  "tick, KI saturated at 100 C")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BarePairLoop, ChlorideSaturatedAt20C, SceneState::ChlorideAt20)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BarePairLoop, IodideSaturatedAt100C, SceneState::IodideAt100)
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    double worstRatio = 0, worstTick = 0;
    for (const auto& [name, f] : Summary()) {
        const double ratio = f.Free > 0 ? f.TickNs / f.BareNs : 0;
        const std::string ratioText = f.Free > 0 ? std::to_string(ratio).substr(0, 5) : "  -  ";
        std::printf("%-34s free %3d  tick %8.2f us  bare loop %8.2f us  ratio %s  %6.3f %% of "
                    "the 50 ms tick\n",
                    name.c_str(), f.Free, f.TickNs / 1000, f.BareNs / 1000, ratioText.c_str(),
                    100 * f.TickNs / TickIntervalNs);
        if (f.TickNs > worstTick) {
            worstTick = f.TickNs;
            worstRatio = ratio;
        }
    }
    if (worstTick > 0) {
        std::printf(
            "worst tick %.2f us: %.2f x the bare loop (goal 2), %.3f %% of 50 ms (goal 1)\n",
            worstTick / 1000, worstRatio, 100 * worstTick / TickIntervalNs);
    }
    return 0;
}
