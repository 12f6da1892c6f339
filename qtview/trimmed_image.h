#pragma once
#include "toolkit/raster.h"

#include <QImage>
#include <QRect>
#include <QRgb>
#include <QSize>

#include <cstdint>

class QPainter;

namespace velmora::qtview {

/// A picture box's persistent image at device resolution, kept without its plain margins.
/// A vessel drawn in a tall box leaves half the box in the colour it was cleared to; those
/// pixels are all one colour, which a fill repaints bit for bit, so only the rectangle around
/// the rest is held (half the memory of the scene's picture).
///
/// The margin colour is the top-left pixel's. The kept part starts and ends on whole logical
/// pixels, so it lands on the same device pixels as the whole image would: at a fractional
/// device pixel ratio, or for a size that is not a whole number of logical pixels, nothing is
/// trimmed.
class TrimmedImage {
  public:
    TrimmedImage() = default;
    /// The raster as a QImage::Format_RGB32 image at device pixel ratio `dpr`, trimmed.
    static TrimmedImage Of(const toolkit::Raster& raster, double dpr);

    bool IsNull() const { return size_.isEmpty(); }
    /// Size of the whole image in device pixels.
    QSize Size() const { return size_; }
    /// The kept part in device pixels of the whole image; empty when the image is one colour.
    QRect Part() const { return partRect_; }
    /// Different for every image made.
    std::uint64_t Key() const { return key_; }

    /// Paints the whole image with its top-left corner at the painter's origin, as drawing the
    /// untrimmed image there would.
    void Paint(QPainter& p) const;
    /// The whole image, margins included, at its device pixel ratio.
    QImage Whole() const;

  private:
    QImage part_;
    QRect partRect_;
    QSize size_;
    QRgb margin_ = 0;
    /// Device pixels per logical pixel when trimmed; 0 when nothing is trimmed (a fractional
    /// ratio, or a size that is not a whole number of logical pixels).
    int step_ = 1;
    double ratio_ = 1;
    std::uint64_t key_ = 0;
};

} // namespace velmora::qtview
