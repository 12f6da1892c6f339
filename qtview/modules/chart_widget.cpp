#include "qtview/modules/chart_widget.h"

#include "qtview/qt_mapping.h"

#include <QChart>
#include <QGraphicsLayout>
#include <QLegend>
#include <QLineSeries>
#include <QList>
#include <QPen>
#include <QPointF>
#include <QScatterSeries>
#include <QValueAxis>

#include <algorithm>

namespace velmora::qtview {

namespace {

QXYSeries* MakeSeries(const toolkit::ChartSeries& s, double zoom) {
    if (s.Style == toolkit::SeriesStyle::Markers) {
        auto* dots = new QScatterSeries;
        dots->setMarkerShape(QScatterSeries::MarkerShapeCircle);
        dots->setMarkerSize(s.Size * zoom);
        dots->setColor(ToQColor(s.Ink));
        dots->setBorderColor(ToQColor(s.Ink).darker(150));
        return dots;
    }
    auto* line = new QLineSeries;
    QPen pen(ToQColor(s.Ink));
    pen.setWidthF(s.Size * zoom);
    line->setPen(pen);
    return line;
}

void ApplyAxis(QValueAxis& axis, const toolkit::ChartAxis& model) {
    axis.setTitleText(ToQString(model.Title));
    axis.setRange(model.Min, model.Max);
    axis.setTickCount(std::max(2, model.Ticks));
    // printf-style, so the digits never follow the user's locale.
    axis.setLabelFormat(QStringLiteral("%.0f"));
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
    bool rebuild = c.series().size() != static_cast<qsizetype>(series.size());
    for (qsizetype i = 0; !rebuild && i < c.series().size(); ++i) {
        const bool markers =
            series[static_cast<std::size_t>(i)].Style == toolkit::SeriesStyle::Markers;
        rebuild = (c.series()[i]->type() == QAbstractSeries::SeriesTypeScatter) != markers;
    }
    if (rebuild) {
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
            QXYSeries* added = MakeSeries(s, zoom_);
            c.addSeries(added);
            added->attachAxis(x);
            added->attachAxis(y);
        }
    }
    const auto axes = c.axes();
    for (QAbstractAxis* axis : axes) {
        auto* value = static_cast<QValueAxis*>(axis);
        value->setTitleFont(font);
        value->setLabelsFont(font);
        ApplyAxis(*value, axis->alignment() == Qt::AlignBottom ? model_.XAxis() : model_.YAxis());
    }
    for (qsizetype i = 0; i < c.series().size(); ++i) {
        const toolkit::ChartSeries& s = series[static_cast<std::size_t>(i)];
        auto* xy = static_cast<QXYSeries*>(c.series()[i]);
        xy->setName(ToQString(s.Name));
        if (s.Style == toolkit::SeriesStyle::Markers) {
            auto* dots = static_cast<QScatterSeries*>(xy);
            dots->setMarkerSize(s.Size * zoom_);
            dots->setColor(ToQColor(s.Ink));
        } else {
            QPen pen(ToQColor(s.Ink));
            pen.setWidthF(s.Size * zoom_);
            xy->setPen(pen);
        }
        QList<QPointF> points;
        points.reserve(static_cast<qsizetype>(s.Points.size()));
        for (const toolkit::ChartPoint& p : s.Points) {
            points.append(QPointF(p.X, p.Y));
        }
        xy->replace(points);
    }
}

} // namespace velmora::qtview
