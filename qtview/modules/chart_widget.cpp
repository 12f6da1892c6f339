#include "qtview/modules/chart_widget.h"

#include "qtview/qt_mapping.h"

#include <QChart>
#include <QFont>
#include <QGraphicsLayout>
#include <QLegend>
#include <QLineSeries>
#include <QList>
#include <QPen>
#include <QPointF>
#include <QScatterSeries>
#include <QValueAxis>

#include <algorithm>
#include <vector>

namespace velmora::qtview {

namespace {

/// The look that follows the model: the markers' size and colour, or the line's pen.
void StyleSeries(QXYSeries& xy, const toolkit::ChartSeries& s, double zoom) {
    if (s.Style == toolkit::SeriesStyle::Markers) {
        auto& dots = static_cast<QScatterSeries&>(xy);
        dots.setMarkerSize(s.Size * zoom);
        dots.setColor(ToQColor(s.Ink));
        return;
    }
    QPen pen(ToQColor(s.Ink));
    pen.setWidthF(s.Size * zoom);
    xy.setPen(pen);
}

/// A new Qt series of the model series' kind: round markers with a darker border, or a line.
QXYSeries* MakeSeries(const toolkit::ChartSeries& s, double zoom) {
    if (s.Style == toolkit::SeriesStyle::Markers) {
        auto* dots = new QScatterSeries;
        dots->setMarkerShape(QScatterSeries::MarkerShapeCircle);
        StyleSeries(*dots, s, zoom);
        dots->setBorderColor(ToQColor(s.Ink).darker(150));
        return dots;
    }
    auto* line = new QLineSeries;
    StyleSeries(*line, s, zoom);
    return line;
}

/// The chart holds one Qt series per model series, each of the same kind (markers or line).
bool SeriesKindsMatch(const QChart& c, const std::vector<toolkit::ChartSeries>& series) {
    if (c.series().size() != static_cast<qsizetype>(series.size())) {
        return false;
    }
    for (qsizetype i = 0; i < c.series().size(); ++i) {
        const bool markers =
            series[static_cast<std::size_t>(i)].Style == toolkit::SeriesStyle::Markers;
        if ((c.series()[i]->type() == QAbstractSeries::SeriesTypeScatter) != markers) {
            return false;
        }
    }
    return true;
}

/// Replaces every series and both axes with new ones, one Qt series per model series, each
/// attached to the new axes.
void RebuildSeries(QChart& c, const std::vector<toolkit::ChartSeries>& series, double zoom) {
    c.removeAllSeries();
    const auto old = c.axes();
    for (QAbstractAxis* axis : old) {
        c.removeAxis(axis);
        delete axis;
    }
    auto* x = new QValueAxis;
    auto* y = new QValueAxis;
    c.addAxis(x, Qt::AlignBottom);
    c.addAxis(y, Qt::AlignLeft);
    for (const toolkit::ChartSeries& s : series) {
        QXYSeries* added = MakeSeries(s, zoom);
        c.addSeries(added);
        added->attachAxis(x);
        added->attachAxis(y);
    }
}

void ApplyAxis(QValueAxis& axis, const toolkit::ChartAxis& model, const QFont& font) {
    axis.setTitleFont(font);
    axis.setLabelsFont(font);
    axis.setTitleText(ToQString(model.Title));
    axis.setRange(model.Min, model.Max);
    axis.setTickCount(std::max(2, model.Ticks));
    // printf-style, so the digits never follow the user's locale.
    axis.setLabelFormat(QStringLiteral("%.0f"));
}

/// A series takes the model's name, look and points.
void FollowSeries(QXYSeries& xy, const toolkit::ChartSeries& s, double zoom) {
    xy.setName(ToQString(s.Name));
    StyleSeries(xy, s, zoom);
    QList<QPointF> points;
    points.reserve(static_cast<qsizetype>(s.Points.size()));
    for (const toolkit::ChartPoint& p : s.Points) {
        points.append(QPointF(p.X, p.Y));
    }
    xy.replace(points);
}

} // namespace

ChartWidget::ChartWidget(const toolkit::Chart& model, QWidget* parent)
    : QChartView(parent), model_(model) {
    setRenderHint(QPainter::Antialiasing);
    auto* chart = new QChart;
    chart->legend()->setAlignment(Qt::AlignBottom);
    // Thin margins leave the legend room for every series' whole name in a narrow window.
    chart->setMargins(QMargins(4, 4, 4, 4));
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    setContentsMargins(0, 0, 0, 0);
    setChart(chart);
    pending_.setSingleShot(true);
    connect(&pending_, &QTimer::timeout, this, [this] { Redraw(); });
}

void ChartWidget::Follow(double zoom) {
    zoom_ = zoom;
    if (pending_.isActive()) {
        return;
    }
    if (!sinceRedraw_.isValid() || sinceRedraw_.elapsed() >= MinRedrawMs) {
        Redraw();
        return;
    }
    pending_.start(static_cast<int>(MinRedrawMs - sinceRedraw_.elapsed()));
}

void ChartWidget::Redraw() {
    sinceRedraw_.start();
    ++redraws_;
    QChart& c = *chart();
    c.setTitle(ToQString(model_.Caption()));
    QFont font = ToQFont(model_.Font(), zoom_);
    c.setTitleFont(font);
    c.legend()->setFont(font);

    const auto& series = model_.Series();
    if (!SeriesKindsMatch(c, series)) {
        RebuildSeries(c, series, zoom_);
    }
    const auto axes = c.axes();
    for (QAbstractAxis* axis : axes) {
        ApplyAxis(*static_cast<QValueAxis*>(axis),
                  axis->alignment() == Qt::AlignBottom ? model_.XAxis() : model_.YAxis(), font);
    }
    for (qsizetype i = 0; i < c.series().size(); ++i) {
        FollowSeries(*static_cast<QXYSeries*>(c.series()[i]), series[static_cast<std::size_t>(i)],
                     zoom_);
    }
}

} // namespace velmora::qtview
