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
#include "bench/pair_floors.h"
#include "bench/ratio_rows.h"

#include <benchmark/benchmark.h>

#include <memory>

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
constexpr double GoalRatio = 1.5;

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

/// The floor: how many pairs are within one diameter, the distance test of every pair i < j
/// and nothing else.
int BarePairs(const ParticleBox& g) {
    const float *x = g.PosX.data(), *y = g.PosY.data(), *z = g.PosZ.data();
    const float reach = g.Diameter * g.Diameter;
    int close = 0;
    for (int i = 0; i < g.ParticleCount; ++i) {
        const auto a = static_cast<std::size_t>(i);
        close += bench::CloseCount(x, y, z, i + 1, g.ParticleCount, x[a], y[a], z[a], reach);
    }
    return close;
}

void StepParticles400(benchmark::State& state) {
    Gas gas;
    const double stepNs = bench::NsPerIteration(state, [&] { gas.box->StepParticles(); });
    const double floorNs = bench::NsPerCall(300, [&] { return BarePairs(*gas.box); });
    state.counters["pairs"] = Particles * (Particles - 1) / 2.0;
    bench::RecordRatio(state, "StepParticles, 400 particles", stepNs, floorNs, GoalRatio);
}

BENCHMARK(StepParticles400)->Unit(benchmark::kMicrosecond);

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
    const double tickNs = bench::NsPerIteration(state, [&] {
        w.Tick();
        QImage image = w.Render();
        benchmark::DoNotOptimize(image.constBits());
    });
    state.counters["particles"] = w.ParticleCount();
    bench::RecordRatio(state, "benchmark window tick, stepped and painted at 1920 x 1080", tickNs,
                       0, GoalTickMs);
}

BENCHMARK(PaintedBenchmarkTick)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    const velmora::bench::OffscreenScreen screen;
    QApplication app(argc, argv);
    return velmora::bench::RunAndReport(argc, argv);
}
