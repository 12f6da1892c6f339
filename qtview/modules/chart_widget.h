#pragma once
#include "toolkit/chart.h"

#include <QChartView>
#include <QElapsedTimer>
#include <QTimer>

namespace velmora::qtview {

/// Draws a toolkit::Chart with Qt Charts. The model may change many times a second (every
/// clock tick); the widget redraws at most five times a second, the last change always
/// included.
class ChartWidget final : public QChartView {
    Q_OBJECT
  public:
    /// The least time between two redraws, milliseconds.
    static constexpr int MinRedrawMs = 200;

    ChartWidget(const toolkit::Chart& model, QWidget* parent);
    /// Takes the model's state now, or at the next allowed moment.
    void Follow(double zoom);
    /// How many times the chart took the model's state; for tests.
    int Redraws() const { return redraws_; }

  private:
    void Redraw();

    const toolkit::Chart& model_;
    double zoom_ = 1;
    QElapsedTimer sinceRedraw_;
    QTimer pending_;
    int redraws_ = 0;
};

} // namespace velmora::qtview
