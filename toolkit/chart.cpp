/*
 * Changes a chart's series in place and marks the control changed when their data or look changes.
 * Replacing whole values goes through Assign, while direct edits of a point list call Touch
 * themselves; reserving room does neither. Series indexes are checked by assertion only.
 */
#include "toolkit/chart.h"

#include <cassert>
#include <utility>

namespace velmora::toolkit {

Chart::Chart(Form& owner, std::string name, Control* container, int index)
    : Control(owner, ControlKind::Chart, std::move(name), container, index) {}

void Chart::SetPoints(std::size_t i, const std::vector<ChartPoint>& points) {
    assert(i < series_.size());
    Assign(series_[i].Points, points);
}

void Chart::SetPoint(std::size_t i, ChartPoint p) {
    assert(i < series_.size());
    std::vector<ChartPoint>& points = series_[i].Points;
    // Setting the same single point again returns early and marks nothing.
    if (points.size() == 1 && points[0] == p) {
        return;
    }
    // Shrinking to one element keeps the vector's capacity, so repeated updates allocate nothing.
    points.resize(1);
    points[0] = p;
    Touch();
}

void Chart::ClearPoints(std::size_t i) {
    assert(i < series_.size());
    if (!series_[i].Points.empty()) {
        series_[i].Points.clear();
        Touch();
    }
}

void Chart::SetLook(std::size_t i, Colour colour, float size) {
    assert(i < series_.size());
    Assign(series_[i].Ink, colour);
    Assign(series_[i].Size, size);
}

void Chart::ReservePoints(std::size_t i, std::size_t n) {
    assert(i < series_.size());
    series_[i].Points.reserve(n);
}

void Chart::AppendPoint(std::size_t i, ChartPoint p) {
    assert(i < series_.size());
    series_[i].Points.push_back(p);
    Touch();
}

} // namespace velmora::toolkit
