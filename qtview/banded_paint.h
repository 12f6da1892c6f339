#pragma once
// Painting tall things in bands of rows. Qt 6.4's raster engine hands every fill of more than 95
// spans (rows, for a rectangle) to its global thread pool and waits for the pool's threads to
// finish it. For the fills of a window's controls, a few pixels wide, the handoff costs far more
// than the fill: a whole-window repaint of the simulation took 5 ms that way against 3 ms on the
// GUI thread alone. Clipped to a band of fewer rows, each fill stays on the painting thread; the
// pixels are the same, since a clip only chooses which of them are written. That holds only for
// a drawing that keeps the clip it is given: one that sets a clip of its own is drawn again whole
// in every band.
#include <functional>

class QPainter;
class QRectF;

namespace velmora::qtview {

/// Rows of the device in one band: fills up to this many rows stay on the painting thread.
inline constexpr int BandRows = 64;

/// Calls `draw` once for each band of at most BandRows device rows across `area` (in the
/// painter's coordinates), with the painter clipped to that band; once and unclipped when the
/// area is no taller, or when the painter does more than move and scale (rotated or sheared
/// painting is left whole). `draw` must not set a clip of its own.
void PaintInBands(QPainter& p, const QRectF& area, const std::function<void()>& draw);

} // namespace velmora::qtview
