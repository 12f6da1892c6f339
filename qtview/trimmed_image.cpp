/*
 * Stores a raster as one margin colour plus the smallest block of pixels that differs from it, to
 * save memory on pictures with wide plain borders. Of takes the margin from the first pixel, finds
 * the block with Covered, widens it with Aligned and converts it with Copy. Paint fills the margin
 * around the block and draws the block, while Whole puts the full image together again. A step_ of
 * 0 means that nothing was trimmed and the block is the entire raster.
 */
#include "qtview/trimmed_image.h"

#include "qtview/qt_mapping.h"

#include <QColor>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace velmora::qtview {

namespace {

using toolkit::Colour;
using toolkit::Raster;

/// The device pixel ratio as a whole number of device pixels per logical pixel; 0 when it is
/// fractional.
int WholeRatio(double dpr) {
    // A ratio of 2.0 gives 2; 1.5 rounds to 2, which differs from it, and gives 0.
    const double whole = std::round(dpr);
    return whole >= 1 && whole == dpr ? static_cast<int>(whole) : 0;
}

/// The smallest rectangle that holds every pixel of another colour than `margin`; empty when
/// there is none.
QRect Covered(const Raster& raster, Colour margin) {
    const int w = raster.Width();
    const std::vector<Colour>& px = raster.Pixels();
    int left = w, right = -1, top = -1, bottom = -1;
    for (int y = 0; y < raster.Height(); ++y) {
        const Colour* row = px.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
        int x = 0;
        while (x < w && row[x] == margin) {
            ++x;
        }
        if (x == w) {
            continue; // a row of the margin's colour alone
        }
        // This scan needs no lower bound: the pixel at x is known to differ from the margin and
        // stops it there at the latest.
        int r = w - 1;
        while (row[r] == margin) {
            --r;
        }
        left = std::min(left, x);
        right = std::max(right, r);
        if (top < 0) {
            top = y;
        }
        bottom = y;
    }
    return top < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

/// The rectangle grown to whole logical pixels of `step` device pixels, within `size`.
QRect Aligned(const QRect& r, int step, const QSize& size) {
    // QRect's right and bottom are the last pixels inside, while the edges computed here lie one
    // past the end. With a step of 2, columns 3 to 6 give left 2 and right (6 + 2) / 2 * 2 = 8, so
    // columns 2 to 7.
    const int left = r.left() / step * step;
    const int top = r.top() / step * step;
    const int right = std::min(size.width(), (r.right() + step) / step * step);
    const int bottom = std::min(size.height(), (r.bottom() + step) / step * step);
    return QRect(left, top, right - left, bottom - top);
}

QImage Copy(const Raster& raster, const QRect& part) {
    QImage image(part.size(), QImage::Format_RGB32);
    const std::vector<Colour>& px = raster.Pixels();
    const auto w = static_cast<std::size_t>(raster.Width());
    for (int y = 0; y < part.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const Colour* row = px.data() + static_cast<std::size_t>(part.top() + y) * w +
                            static_cast<std::size_t>(part.left());
        for (int x = 0; x < part.width(); ++x) {
            line[x] = ToRgb32(row[x]);
        }
    }
    return image;
}

} // namespace

TrimmedImage TrimmedImage::Of(const Raster& raster, double dpr) {
    static std::uint64_t made = 0;
    TrimmedImage t;
    // Keys start at 1 and differ even between equal rasters, so StillPrefix, whose stored key
    // starts at 0, takes each newly made image for a new base.
    t.key_ = ++made;
    t.size_ = QSize(raster.Width(), raster.Height());
    t.ratio_ = dpr;
    t.step_ = WholeRatio(dpr);
    // Must come before the margin is read, since front() on an empty vector is undefined.
    if (t.size_.isEmpty()) {
        return t;
    }
    // A raster 101 pixels wide at ratio 2 is not a whole number of logical pixels, so it is kept
    // untrimmed.
    if (t.step_ > 0 && (t.size_.width() % t.step_ != 0 || t.size_.height() % t.step_ != 0)) {
        t.step_ = 0;
    }
    const Colour margin = raster.Pixels().front();
    t.margin_ = ToRgb32(margin);
    if (t.step_ == 0) {
        t.partRect_ = QRect(QPoint(0, 0), t.size_);
    } else {
        t.partRect_ = Covered(raster, margin);
        // A raster of a single colour leaves the rectangle empty: no block is stored, and the
        // margin colour alone describes it.
        if (!t.partRect_.isEmpty()) {
            t.partRect_ = Aligned(t.partRect_, t.step_, t.size_);
        }
    }
    if (!t.partRect_.isEmpty()) {
        t.part_ = Copy(raster, t.partRect_);
        t.part_.setDevicePixelRatio(dpr);
    }
    return t;
}

void TrimmedImage::Paint(QPainter& p) const {
    if (IsNull()) {
        return;
    }
    if (step_ == 0) {
        p.drawImage(QPointF(0, 0), part_);
        return;
    }
    // In logical pixels: the whole image and its kept part, each a whole number of them.
    const int w = size_.width() / step_, h = size_.height() / step_;
    // These divisions leave no remainder, because Aligned put the edges on multiples of step_.
    const QRect part(partRect_.topLeft() / step_, partRect_.size() / step_);
    const QColor margin(margin_);
    if (part.isEmpty()) {
        p.fillRect(QRect(0, 0, w, h), margin);
        return;
    }
    // The strips above and below span the full width, and those at the sides only the block's
    // height, so none overlap. For h = 10 and a block in rows 2 to 6, the lower strip starts at
    // row 7 and has 10 - 6 - 1 = 3 rows.
    p.fillRect(QRect(0, 0, w, part.top()), margin);
    p.fillRect(QRect(0, part.bottom() + 1, w, h - part.bottom() - 1), margin);
    p.fillRect(QRect(0, part.top(), part.left(), part.height()), margin);
    p.fillRect(QRect(part.right() + 1, part.top(), w - part.right() - 1, part.height()), margin);
    p.drawImage(part.topLeft(), part_);
}

QImage TrimmedImage::Whole() const {
    QImage whole(size_, QImage::Format_RGB32);
    whole.fill(margin_);
    for (int y = 0; y < partRect_.height(); ++y) {
        // Rows can be copied as bytes because both images are Format_RGB32; the offsets are in
        // device pixels, as partRect_ is.
        std::memcpy(whole.scanLine(partRect_.top() + y) + partRect_.left() * sizeof(QRgb),
                    part_.constScanLine(y),
                    static_cast<std::size_t>(partRect_.width()) * sizeof(QRgb));
    }
    whole.setDevicePixelRatio(ratio_);
    return whole;
}

} // namespace velmora::qtview
