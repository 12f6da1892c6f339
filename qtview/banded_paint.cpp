#include "qtview/banded_paint.h"

#include <QPainter>
#include <QRectF>
#include <QTransform>

#include <cmath>

namespace velmora::qtview {

void PaintInBands(QPainter& p, const QRectF& area, const std::function<void()>& draw) {
    const QTransform t = p.deviceTransform();
    const QRectF onDevice = t.mapRect(area);
    if (t.type() > QTransform::TxScale || t.m22() <= 0 || onDevice.height() <= BandRows) {
        draw();
        return;
    }
    // Bands of whole device rows. The first reaches up without end and the last down, and each
    // reaches across without end, so whatever the drawing puts outside the area still shows,
    // once.
    constexpr double Far = 1e7;
    const QTransform back = t.inverted();
    const double top = std::floor(onDevice.top());
    const double bottom = std::ceil(onDevice.bottom());
    for (double y = top; y < bottom; y += BandRows) {
        const double from = y == top ? -Far : y;
        const double to = y + BandRows >= bottom ? Far : y + BandRows;
        p.save();
        p.setClipRect(back.mapRect(QRectF(-Far, from, 2 * Far, to - from)), Qt::IntersectClip);
        draw();
        p.restore();
    }
}

} // namespace velmora::qtview
