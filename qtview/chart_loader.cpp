/*
 * Looks up the chart module's entry points when they are needed and calls through them, with a
 * text label in the chart's place when the lookup fails.
 */
#include "qtview/chart_module.h"
#include "qtview/deferred_module.h"
#include "qtview/qt_mapping.h"

#include <QLabel>

#include <string>

namespace velmora::qtview {

namespace {

/// The class that the module's widgets are, by name: the view never links it.
constexpr char ChartClass[] = "velmora::qtview::ChartWidget";

} // namespace

QWidget* NewChartWidget(const toolkit::Chart& model, QWidget* parent) {
    std::string why;
    // A symbol lookup checks no types, so the module's function must match NewChartEntry exactly.
    if (auto make = reinterpret_cast<NewChartEntry>(
            DeferredSymbol(ChartModuleFile, NewChartSymbol, &why))) {
        return make(model, parent);
    }
    auto* missing = new QLabel(ToQString("No es pot dibuixar la gràfica. " + why), parent);
    missing->setWordWrap(true);
    missing->setAlignment(Qt::AlignCenter);
    return missing;
}

void FollowChart(QWidget& widget, double zoom) {
    if (!widget.inherits(ChartClass)) {
        return;
    }
    if (auto follow = reinterpret_cast<FollowChartEntry>(
            DeferredSymbol(ChartModuleFile, FollowChartSymbol))) {
        follow(widget, zoom);
    }
}

} // namespace velmora::qtview
