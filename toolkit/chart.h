#pragma once
// A chart as data: axes with ranges and titles, and series of points in the axes' units. The
// view draws it; the program sets it through its setters like any other control.
#include "toolkit/colour.h"
#include "toolkit/control.h"

#include <cstddef>
#include <string>
#include <vector>

namespace velmora::toolkit {

struct ChartPoint {
    double X = 0, Y = 0;
    bool operator==(const ChartPoint&) const = default;
};

/// How a series is drawn: its points joined by a line, or each point as a round marker.
enum class SeriesStyle : std::int16_t { Line = 0, Markers = 1 };

/// One series: its name in the legend, colour, style, line width or marker size in pixels
/// at zoom 1, and its points.
struct ChartSeries {
    std::string Name;
    /// The line's or the markers' colour.
    Colour Ink = 0;
    SeriesStyle Style = SeriesStyle::Line;
    float Size = 2;
    std::vector<ChartPoint> Points;
    bool operator==(const ChartSeries&) const = default;
};

/// An axis: its caption, its range, and how many labelled ticks divide it (both ends
/// included). Labels are whole numbers.
struct ChartAxis {
    std::string Title;
    double Min = 0, Max = 1;
    int Ticks = 5;
    bool operator==(const ChartAxis&) const = default;
};

/// A chart control: a plot of series against two axes. The caption is the chart's title.
class Chart : public Control {
  public:
    Chart(Form& owner, std::string name, Control* container, int index = -1);

    const ChartAxis& XAxis() const { return xAxis_; }
    void SetXAxis(const ChartAxis& v) { Assign(xAxis_, v); }
    const ChartAxis& YAxis() const { return yAxis_; }
    void SetYAxis(const ChartAxis& v) { Assign(yAxis_, v); }

    const std::vector<ChartSeries>& Series() const { return series_; }
    /// Replaces every series.
    void SetSeries(const std::vector<ChartSeries>& v) { Assign(series_, v); }
    /// Replaces the points of series `i` (which must exist).
    void SetPoints(std::size_t i, const std::vector<ChartPoint>& points);
    /// Series `i` (which must exist) becomes the one point `p`.
    void SetPoint(std::size_t i, ChartPoint p);
    /// Series `i` (which must exist) loses its points.
    void ClearPoints(std::size_t i);
    /// Adds one point at the end of series `i` (which must exist), without comparing the rest.
    void AppendPoint(std::size_t i, ChartPoint p);
    /// The colour and the line width or marker size of series `i` (which must exist).
    void SetLook(std::size_t i, Colour colour, float size);
    /// Makes room for `n` points in series `i`, so that adding them allocates nothing. Not a
    /// property: nothing is marked changed.
    void ReservePoints(std::size_t i, std::size_t n);

  private:
    ChartAxis xAxis_, yAxis_;
    std::vector<ChartSeries> series_;
};

} // namespace velmora::toolkit
