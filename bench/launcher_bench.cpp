// The launcher's gas. One step of the benchmark gas at 400 particles, against the bare loop
// over the same pairs (all i < j: the three differences, the squared distance and its compare
// with the squared diameter, in float), which is the floor the collision rule cannot go below;
// and, with the Qt view, one tick of the benchmark window, stepped and painted at 1920 x 1080
// on the offscreen platform, against the time a normal computer must keep within to reach 400.
#include "launcher/particle_box.h"
#include "toolkit/controls.h"
#include "toolkit/form.h"
#include "toolkit/services.h"
#include "toolkit/system_random.h"

#include "bench/offscreen_screen.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>

#include "launcher/optim_boles.h"
#include "qtview/form_window.h"
#include "qtview/picture_box_widget.h"
#include "qtview/qt_environment.h"

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>

namespace {

using namespace velmora;
using launcher::ParticleBox;

constexpr int Particles = ParticleBox::MaxParticles;
constexpr double GoalRatio = 2.0;

/// The benchmark window's gas at 400 particles, on a form of its own: only the random numbers
/// are a real service, and the gas needs no other.
struct Gas {
    toolkit::SystemRandom rand;
    toolkit::Services env;
    std::unique_ptr<toolkit::Form> form;
    std::unique_ptr<ParticleBox> box;

    Gas() {
        env.Rand = &rand;
        form = std::make_unique<toolkit::Form>(env, "Optim_Boles");
        toolkit::PictureBox& canvas = form->Add<toolkit::PictureBox>("Caja");
        box = std::make_unique<ParticleBox>(*form, canvas, launcher::GasVariant::Benchmark);
        box->ParticleCount = Particles;
        box->SeedParticles();
        // Let the first crowded ticks pass: the measured ones are the steady gas.
        for (int t = 0; t < 50; ++t) {
            box->StepParticles();
        }
    }
};

/// How many pairs are within one diameter: the distance test of every pair and nothing else.
int BarePairs(const ParticleBox& g) {
    const int n = g.ParticleCount;
    const float reach = g.Diameter * g.Diameter;
    int close = 0;
    for (int i = 0; i < n; ++i) {
        const auto a = static_cast<std::size_t>(i);
        for (int j = i + 1; j < n; ++j) {
            const auto b = static_cast<std::size_t>(j);
            const float dx = g.PosX[b] - g.PosX[a];
            const float dy = g.PosY[b] - g.PosY[a];
            const float dz = g.PosZ[b] - g.PosZ[a];
            close += dx * dx + dy * dy + dz * dz <= reach ? 1 : 0;
        }
    }
    return close;
}

double BareNs(const ParticleBox& g) {
    constexpr int Repeats = 300;
    const auto start = std::chrono::steady_clock::now();
    for (int r = 0; r < Repeats; ++r) {
        benchmark::DoNotOptimize(BarePairs(g));
        benchmark::ClobberMemory();
    }
    const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
    return took.count() / Repeats;
}

struct Figures {
    double StepNs = 0, BareNs = 0;
    std::optional<double> PaintedTickMs;
};

Figures& Summary() {
    static Figures figures;
    return figures;
}

void StepParticles400(benchmark::State& state) {
    Gas gas;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        gas.box->StepParticles();
        benchmark::ClobberMemory();
    }
    const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
    const double stepNs = took.count() / static_cast<double>(state.iterations());
    const double bareNs = BareNs(*gas.box);
    state.counters["step_us"] = stepNs / 1000;
    state.counters["bare_us"] = bareNs / 1000;
    state.counters["ratio"] = stepNs / bareNs;
    state.counters["goal_ratio"] = GoalRatio;
    state.counters["meets_goal"] = stepNs / bareNs <= GoalRatio ? 1 : 0;
    // The last call is the measured run; it overwrites the estimates of the earlier ones.
    Summary().StepNs = stepNs;
    Summary().BareNs = bareNs;
}

void BarePairLoop400(benchmark::State& state) {
    Gas gas;
    for (auto _ : state) {
        benchmark::DoNotOptimize(BarePairs(*gas.box));
        benchmark::ClobberMemory();
    }
    state.counters["pairs"] = Particles * (Particles - 1) / 2.0;
}

BENCHMARK(StepParticles400)->Unit(benchmark::kMicrosecond);
BENCHMARK(BarePairLoop400)->Unit(benchmark::kMicrosecond);

constexpr int FrameWidth = 1920;
constexpr int FrameHeight = 1080;
constexpr double GoalTickMs = 5.0;

/// The benchmark window with the real services, loaded and raised to 400 particles as the
/// last raise leaves it. The menu window it would show at the end is a bare form: the
/// measured ticks never reach the end.
class BenchmarkWindow {
  public:
    BenchmarkWindow()
        : menu_(env_.Env, "Velmora"),
          bench_(env_.Env, menu_, budgetFolder_.filePath(QStringLiteral("budget")).toStdString()) {
        bench_.Show();
        bench_.Gas.ParticleCount = Particles;
        bench_.Gas.SeedParticles();
        window_ = env_.Windows.WindowOf(bench_);
        if (window_ != nullptr && window_->size() != QSize(FrameWidth, FrameHeight)) {
            window_->resize(FrameWidth, FrameHeight);
        }
        QCoreApplication::processEvents();
        for (int t = 0; t < 50; ++t) {
            Tick();
        }
    }

    ~BenchmarkWindow() {
        // Windows go before the forms they show.
        bench_.Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    BenchmarkWindow(const BenchmarkWindow&) = delete;
    BenchmarkWindow& operator=(const BenchmarkWindow&) = delete;

    /// One timer tick of the window, then the sync that follows every event. The tick count
    /// starts over each time, so the check every tenth tick (which would raise the count past
    /// 400 and so end the benchmark) never comes: every tick measured is a plain step.
    void Tick() {
        bench_.TickCounter = 0;
        bench_.tmrRelloOptim_Timer();
        qtview::FormWindow::SyncAll();
    }

    QImage Render() { return qtview::RenderToImage(*window_); }
    qtview::FormWindow* Window() const { return window_; }
    int ParticleCount() const { return bench_.Gas.ParticleCount; }

  private:
    qtview::QtEnvironment env_;
    QTemporaryDir budgetFolder_;
    toolkit::Form menu_;
    launcher::Optim_Boles bench_;
    qtview::FormWindow* window_ = nullptr;
};

void PaintedBenchmarkTick(benchmark::State& state) {
    BenchmarkWindow w;
    if (w.Window() == nullptr) {
        state.SkipWithError("the benchmark window was not shown");
        return;
    }
    if (w.Render().size() != QSize(FrameWidth, FrameHeight)) {
        state.SkipWithError("the rendered window is not 1920 x 1080");
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        w.Tick();
        QImage image = w.Render();
        benchmark::DoNotOptimize(image.constBits());
        benchmark::ClobberMemory();
    }
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    const double tickMs = took.count() / static_cast<double>(state.iterations());
    state.counters["particles"] = w.ParticleCount();
    state.counters["tick_ms"] = tickMs;
    state.counters["goal_ms"] = GoalTickMs;
    state.counters["meets_goal"] = tickMs < GoalTickMs ? 1 : 0;
    Summary().PaintedTickMs = tickMs;
}

BENCHMARK(PaintedBenchmarkTick)->Unit(benchmark::kMillisecond);

int Run(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const Figures& f = Summary();
    if (f.StepNs > 0 && f.BareNs > 0) {
        std::printf("StepParticles, 400 particles: %.2f us  bare pair loop %.2f us  ratio %.2f "
                    "(goal %.0f)  %s\n",
                    f.StepNs / 1000, f.BareNs / 1000, f.StepNs / f.BareNs, GoalRatio,
                    f.StepNs / f.BareNs <= GoalRatio ? "met" : "NOT met");
    }
    if (f.PaintedTickMs) {
        std::printf("benchmark tick, stepped and painted at 1920 x 1080: %.3f ms  (goal %.0f ms)  "
                    "%s\n",
                    *f.PaintedTickMs, GoalTickMs,
                    *f.PaintedTickMs < GoalTickMs ? "met" : "NOT met");
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const velmora::bench::OffscreenScreen screen;
    QApplication app(argc, argv);
    return Run(argc, argv);
}
