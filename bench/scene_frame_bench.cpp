// One frame of the simulation's full scene: potassium iodide at 15 ions a side (450 circles),
// the vessel with water and every label of the main window, rendered by the view into a
// 1920 x 1080 window on the offscreen platform. The main window runs with the real services
// and the settings the start-up window gives it on such a screen. Frames go through the window's
// own repaint path into its backing store, as on screen: one benchmark repaints the whole
// window; the other runs one clock tick, brings the widgets up to date and lets Qt repaint what
// they marked, as each timer event does. Both report the frame in milliseconds beside the 4 ms
// goal.
#include "qtview/form_window.h"
#include "qtview/picture_box_widget.h"
#include "qtview/qt_environment.h"
#include "qtview/qt_instance_guard.h"
#include "simulation/kinetics/clock.h"
#include "simulation/scene/scene_setup.h"
#include "simulation/state/shared_kinetics.h"
#include "simulation/ui/solubilitat.h"
#include "simulation/ui/substance_commands.h"
#include "suite/instance_key.h"

#include "bench/offscreen_screen.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QWindow>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

using namespace velmora;

constexpr int FrameWidth = 1920;
constexpr int FrameHeight = 1080;
constexpr double GoalMs = 4.0;

/// The thermometer's scroll value for 100 °C; 20 °C is where the load step leaves it.
constexpr int ScrollAt100C = 200;

/// The main window of the simulation on the offscreen screen, with potassium iodide chosen,
/// water added and the solution saturated. The single-instance lock lives in a private folder,
/// so a copy of the program running beside the benchmark changes nothing.
class TarnikScene {
  public:
    explicit TarnikScene(bool at100C)
        : guard_(lockFolder_.path(), [](const std::string& key) {
              return suite::InstanceKey(::getuid(), "bench", key);
          }) {
        env_.Env.Instance = &guard_;
        k_.ScaleFactor = 1.125f;
        k_.ScaledLayout = simulation::True;
        k_.PerSide = 15;
        k_.BudgetCount = 225;
        w_ = std::make_unique<simulation::Solubilitat>(env_.Env, k_);
        w_->Show();
        simulation::SolidKI_Click(*w_);
        simulation::AccionsLiquid_Click(*w_);
        if (at100C) {
            w_->VScrollTemp.SetValue(ScrollAt100C);
        }
        // One pair leaves per tick up to the capacity; then time for the count to settle.
        for (int t = 0; t < 2000 && Free() != w_->Capacity; ++t) {
            Tick();
        }
        for (int t = 0; t < 200; ++t) {
            Tick();
        }
        window_ = env_.Windows.WindowOf(*w_);
        if (window_ != nullptr && window_->size() != QSize(FrameWidth, FrameHeight)) {
            window_->resize(FrameWidth, FrameHeight);
        }
        QCoreApplication::processEvents();
        qtview::FormWindow::SyncAll();
    }

    ~TarnikScene() {
        // Windows go before the forms they show.
        w_->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    TarnikScene(const TarnikScene&) = delete;
    TarnikScene& operator=(const TarnikScene&) = delete;

    /// One clock tick followed by the sync that follows every event handed to the model.
    void Tick() {
        simulation::tmrRellotge_Timer(*w_);
        qtview::FormWindow::SyncAll();
    }

    /// The whole window as it shows, in one image.
    QImage Render() { return qtview::RenderToImage(*window_); }
    /// The whole window repainted into its backing store and flushed, as an expose does.
    void RepaintWhole() {
        for (QWidget* w : window_->findChildren<QWidget*>()) {
            w->update();
        }
        QCoreApplication::processEvents();
    }
    /// The repaints that the last sync asked for, painted and flushed.
    static void RepaintMarked() { QCoreApplication::processEvents(); }

    qtview::FormWindow* Window() const { return window_; }
    qtview::PictureBoxWidget* Box() const {
        return qobject_cast<qtview::PictureBoxWidget*>(window_->WidgetFor(w_->Caja));
    }
    int Rasterisations() const {
        const auto* box = Box();
        return box != nullptr ? box->Rasterisations() : 0;
    }
    /// The ion circles shown in the scene.
    int VisibleCircles() const {
        int n = 0;
        for (const toolkit::Control* c : w_->Children(&w_->Caja)) {
            const auto* shape = dynamic_cast<const toolkit::Shape*>(c);
            n += shape != nullptr && shape->Visible() && shape->Type() == toolkit::ShapeKind::Circle
                     ? 1
                     : 0;
        }
        return n;
    }
    int Free() const {
        int n = 0;
        for (int i = 0; i < k_.IonCount; ++i) {
            n += k_.IonState[static_cast<std::size_t>(i)] == simulation::False ? 1 : 0;
        }
        return n;
    }

  private:
    qtview::QtEnvironment env_;
    QTemporaryDir lockFolder_;
    qtview::QtInstanceGuard guard_;
    simulation::SharedKinetics k_;
    std::unique_ptr<simulation::Solubilitat> w_;
    qtview::FormWindow* window_ = nullptr;
};

/// Counts the paint events a widget receives: proof that a frame really painted.
class PaintCounter : public QObject {
  public:
    explicit PaintCounter(QWidget* widget) {
        if (widget != nullptr) {
            widget->installEventFilter(this);
        }
    }
    int Paints() const { return paints_; }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        paints_ += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }

  private:
    int paints_ = 0;
};

struct Figures {
    double FrameMs;
    int Free;
};

std::map<std::string, Figures>& Summary() {
    static std::map<std::string, Figures> figures;
    return figures;
}

void Frame(benchmark::State& state, bool tick, bool at100C, const char* name) {
    TarnikScene scene(at100C);
    if (scene.Window() == nullptr) {
        state.SkipWithError("the main window was not shown");
        return;
    }
    const QImage first = scene.Render();
    if (first.size() != QSize(FrameWidth, FrameHeight)) {
        state.SkipWithError("the rendered window is not 1920 x 1080");
        return;
    }
    if (scene.Window()->windowHandle() == nullptr || !scene.Window()->windowHandle()->isExposed()) {
        state.SkipWithError("the main window is not exposed: nothing would paint");
        return;
    }
    const int freeAtStart = scene.Free();
    const int rasterisedBefore = scene.Rasterisations();
    const auto start = std::chrono::steady_clock::now();
    TarnikScene::RepaintMarked();
    const PaintCounter boxPaints(scene.Box());
    for (auto _ : state) {
        if (tick) {
            scene.Tick();
            TarnikScene::RepaintMarked();
        } else {
            scene.RepaintWhole();
        }
        benchmark::ClobberMemory();
    }
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    const double frameMs = took.count() / static_cast<double>(state.iterations());
    state.counters["frame_ms"] = frameMs;
    state.counters["goal_ms"] = GoalMs;
    state.counters["meets_goal"] = frameMs < GoalMs ? 1 : 0;
    state.counters["free"] = freeAtStart;
    state.counters["circles"] = scene.VisibleCircles();
    // Times the vessel's drawing was replayed per frame: 0 when its cached image serves.
    state.counters["vessel_redraws/frame"] =
        static_cast<double>(scene.Rasterisations() - rasterisedBefore) /
        static_cast<double>(state.iterations());
    state.counters["box_paints/frame"] =
        static_cast<double>(boxPaints.Paints()) / static_cast<double>(state.iterations());
    // The last call is the measured run; it overwrites the estimates of the earlier ones.
    Summary()[name] = {frameMs, freeAtStart};
}

BENCHMARK_CAPTURE(Frame, WholeWindow20C, false, false, "whole window, KI at 20 C")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Frame, TickAndRepaint20C, true, false, "tick + repaint, KI at 20 C")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Frame, WholeWindow100C, false, true, "whole window, KI at 100 C")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Frame, TickAndRepaint100C, true, true, "tick + repaint, KI at 100 C")
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    const velmora::bench::OffscreenScreen screen;
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const auto& [name, f] : Summary()) {
        std::printf("%-28s free %3d  frame %7.3f ms  goal %.0f ms  %s\n", name.c_str(), f.Free,
                    f.FrameMs, GoalMs, f.FrameMs < GoalMs ? "met" : "NOT met");
    }
    return 0;
}
