#pragma once
// The entry points of the chart module, libvelmora_charts.so (qtview/modules/chart_module.cpp, with
// ChartWidget and Qt Charts behind it), and the view's side of it: the module is loaded the
// first time a chart window opens (see deferred_module.h).
#include "toolkit/chart.h"

class QWidget;

namespace velmora::qtview {

/// The module's file and its entry points, looked up by these names.
inline constexpr char ChartModuleFile[] = "libvelmora_charts.so";
/// QWidget* (const toolkit::Chart& model, QWidget* parent): a new ChartWidget.
inline constexpr char NewChartSymbol[] = "velmora_new_chart_widget";
using NewChartEntry = QWidget* (*)(const toolkit::Chart& model, QWidget* parent);
/// void (QWidget& chart, double zoom): ChartWidget::Follow on a widget the module made.
inline constexpr char FollowChartSymbol[] = "velmora_follow_chart_widget";
using FollowChartEntry = void (*)(QWidget& chart, double zoom);

/// A chart widget for `model` from the chart module; when the module cannot be loaded, a
/// label in its place that says so.
QWidget* NewChartWidget(const toolkit::Chart& model, QWidget* parent);
/// Makes a widget from NewChartWidget take the model's state at `zoom` (nothing for the
/// label that stands in for a missing module).
void FollowChart(QWidget& widget, double zoom);

} // namespace velmora::qtview
