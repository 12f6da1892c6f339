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
#include "bench/ratio_rows.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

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
    /// The whole window repainted into its backing store and flushed, as an expose does: every
    /// widget paints once. Qt leaves a widget that paints all its own pixels (opaque) out of
    /// the repaint of the widget below it, so each opaque one is marked, and the window's own
    /// children; the others repaint with what lies below them. (Marking every widget would paint
    /// each see-through one twice: once with the widget below, once on its own.)
    void RepaintWhole() {
        for (QWidget* w : window_->findChildren<QWidget*>()) {
            if (w->testAttribute(Qt::WA_OpaquePaintEvent) || w->autoFillBackground() ||
                w->parentWidget() == window_) {
                w->update();
            }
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
    /// How many ion circles the scene shows.
    int VisibleCircles() const { return static_cast<int>(Circles().size()); }
    /// The ion circles shown in the scene.
    std::vector<const toolkit::Shape*> Circles() const {
        std::vector<const toolkit::Shape*> circles;
        for (const toolkit::Control* c : w_->Children(&w_->Caja)) {
            const auto* shape = dynamic_cast<const toolkit::Shape*>(c);
            if (shape != nullptr && shape->Visible() &&
                shape->Type() == toolkit::ShapeKind::Circle) {
                circles.push_back(shape);
            }
        }
        return circles;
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

/// Counts the paint events that widgets receive: proof that a frame really painted.
class PaintCounter : public QObject {
  public:
    explicit PaintCounter(const std::vector<QWidget*>& widgets) {
        for (QWidget* w : widgets) {
            paints_[w] = 0;
            w->installEventFilter(this);
        }
    }
    explicit PaintCounter(QWidget* widget)
        : PaintCounter(widget != nullptr ? std::vector<QWidget*>{widget}
                                         : std::vector<QWidget*>{}) {}
    /// The paints of all the widgets together.
    int Paints() const {
        int n = 0;
        for (const auto& [w, paints] : paints_) {
            n += paints;
        }
        return n;
    }
    /// The fewest and the most paints that one of the widgets received.
    std::pair<int, int> Range() const {
        std::pair<int, int> range{paints_.empty() ? 0 : INT_MAX, 0};
        for (const auto& [w, paints] : paints_) {
            range = {std::min(range.first, paints), std::max(range.second, paints)};
        }
        return range;
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints_[watched];
        }
        return false;
    }

  private:
    std::map<const QObject*, int> paints_;
};

/// The widgets of a window that show on screen: visible, with some part not covered.
std::vector<QWidget*> ShownWidgets(QWidget& window) {
    std::vector<QWidget*> shown;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (w->window() == &window && w->isVisible() && !w->visibleRegion().isEmpty()) {
            shown.push_back(w);
        }
    }
    return shown;
}

/// Every run of a figure: Google Benchmark first calls a benchmark with few iterations to size
/// its loop, then once per repetition at the iteration count it settled on.
struct Figures {
    struct Run {
        benchmark::IterationCount Iterations;
        double FrameMs;
    };
    std::vector<Run> Runs;
    int Free = 0;
    /// The median frame time of the repetitions proper: the runs at the largest iteration count.
    double MedianMs() const {
        benchmark::IterationCount most = 0;
        for (const Run& r : Runs) {
            most = std::max(most, r.Iterations);
        }
        std::vector<double> ms;
        for (const Run& r : Runs) {
            if (r.Iterations == most) {
                ms.push_back(r.FrameMs);
            }
        }
        return bench::Median(std::move(ms));
    }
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
    const int stillBefore = scene.Box() != nullptr ? scene.Box()->Still().Rebuilds() : 0;
    const auto start = std::chrono::steady_clock::now();
    TarnikScene::RepaintMarked();
    const PaintCounter boxPaints(scene.Box());
    const std::vector<QWidget*> shown = ShownWidgets(*scene.Window());
    const PaintCounter widgetPaints(shown);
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
    // Times the still circles at the back were drawn over the vessel again, per frame, and how
    // many it holds: a tick copies them with the vessel instead of drawing each.
    if (const auto* box = scene.Box()) {
        state.counters["still_rebuilds/frame"] =
            static_cast<double>(box->Still().Rebuilds() - stillBefore) /
            static_cast<double>(state.iterations());
        state.counters["still_held"] = static_cast<double>(box->Still().Held());
    }
    state.counters["box_paints/frame"] =
        static_cast<double>(boxPaints.Paints()) / static_cast<double>(state.iterations());
    // A whole-window frame paints every widget that shows exactly once; a tick far fewer.
    const auto [fewest, most] = widgetPaints.Range();
    state.counters["widgets"] = static_cast<double>(shown.size());
    state.counters["min_paints/widget/frame"] =
        static_cast<double>(fewest) / static_cast<double>(state.iterations());
    state.counters["max_paints/widget/frame"] =
        static_cast<double>(most) / static_cast<double>(state.iterations());
    if (!tick && (fewest != most || fewest != state.iterations())) {
        state.SkipWithError("a whole-window frame did not paint every widget exactly once");
    }
    Figures& figures = Summary()[name];
    figures.Runs.push_back({state.iterations(), frameMs});
    figures.Free = freeAtStart;
}

BENCHMARK_CAPTURE(Frame, WholeWindow20C, false, false, "whole window, KI at 20 C")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Frame, TickAndRepaint20C, true, false, "tick + repaint, KI at 20 C")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Frame, WholeWindow100C, false, true, "whole window, KI at 100 C")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Frame, TickAndRepaint100C, true, true, "tick + repaint, KI at 100 C")
    ->Unit(benchmark::kMillisecond);

/// What the scene shows at 100 C, in the window's pixels, for the circle floor that stands
/// beside Tarnik (bench/measure_view.sh): the circles by size, how many move per tick and how
/// far, and the rectangles that the moving and the still ones cover.
void DescribeScene() {
    TarnikScene scene(true);
    if (scene.Window() == nullptr || scene.Box() == nullptr) {
        return;
    }
    const double zoom = scene.Window()->Zoom();
    const auto box = [zoom](const toolkit::Shape& s) {
        return QRectF(
            s.Left() / toolkit::TwipsPerPixel * zoom, s.Top() / toolkit::TwipsPerPixel * zoom,
            s.Width() / toolkit::TwipsPerPixel * zoom, s.Height() / toolkit::TwipsPerPixel * zoom);
    };
    const std::vector<const toolkit::Shape*> circles = scene.Circles();
    std::map<double, int> sizes; // diameter to a tenth of a pixel
    for (const toolkit::Shape* c : circles) {
        ++sizes[std::round(box(*c).width() * 10) / 10];
    }
    constexpr int Ticks = 200;
    std::map<const toolkit::Shape*, bool> moved;
    QRectF movingArea;
    double steps = 0;
    long moves = 0;
    for (int t = 0; t < Ticks; ++t) {
        std::vector<QRectF> before;
        before.reserve(circles.size());
        for (const toolkit::Shape* c : circles) {
            before.push_back(box(*c));
        }
        scene.Tick();
        for (std::size_t i = 0; i < circles.size(); ++i) {
            const QRectF now = box(*circles[i]);
            if (now != before[i]) {
                moved[circles[i]] = true;
                movingArea |= now;
                steps += std::hypot(now.x() - before[i].x(), now.y() - before[i].y());
                ++moves;
            }
        }
    }
    QRectF stillArea;
    for (const toolkit::Shape* c : circles) {
        if (!moved.contains(c)) {
            stillArea |= box(*c);
        }
    }
    std::printf("scene at 100 C, zoom %.4f, picture box %dx%d px:", zoom, scene.Box()->width(),
                scene.Box()->height());
    for (const auto& [diameter, n] : sizes) {
        std::printf(" %d circles of %.1f px;", n, diameter);
    }
    const auto rect = [](const QRectF& r) {
        return std::to_string(qRound(r.x())) + "," + std::to_string(qRound(r.y())) + " " +
               std::to_string(qRound(r.width())) + "x" + std::to_string(qRound(r.height()));
    };
    std::printf(" %.1f move per tick, %.2f px a step, over %s; %zu stand still, over %s\n",
                static_cast<double>(moves) / Ticks,
                moves > 0 ? steps / static_cast<double>(moves) : 0.0, rect(movingArea).c_str(),
                circles.size() - moved.size(), rect(stillArea).c_str());
}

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
    DescribeScene();
    // The median over the repetitions, as the goal reads: one slow repetition does not decide.
    for (const auto& [name, f] : Summary()) {
        const double ms = f.MedianMs();
        std::printf("%-28s free %3d  frame %7.3f ms  goal %.0f ms  %s\n", name.c_str(), f.Free, ms,
                    GoalMs, ms < GoalMs ? "met" : "NOT met");
    }
    return 0;
}
