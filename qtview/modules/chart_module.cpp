// The chart module's entry points (see chart_module.h); built into libvelmora_charts.so only.
#include "qtview/chart_module.h"

#include "qtview/modules/chart_widget.h"

extern "C" {

QWidget* velmora_new_chart_widget(const velmora::toolkit::Chart& model, QWidget* parent) {
    return new velmora::qtview::ChartWidget(model, parent);
}

void velmora_follow_chart_widget(QWidget& chart, double zoom) {
    static_cast<velmora::qtview::ChartWidget&>(chart).Follow(zoom);
}

} // extern "C"
