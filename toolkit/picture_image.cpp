#include "toolkit/picture_image.h"

#include "toolkit/number_text.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace velmora::toolkit {

namespace {

/// Pixel coordinates far outside any image are held at this magnitude, so that converting
/// them stays defined; a line that far out draws nothing visible either way.
constexpr double PixelLimit = 1.0e7;

/// Nearest device pixel, halves to even, of a coordinate given in device pixels.
int NearestPixel(double v) {
    if (std::isnan(v)) {
        return 0;
    }
    return static_cast<int>(std::clamp(RoundHalfEven(v), -PixelLimit, PixelLimit));
}

/// Pixels needed to cover a length in twips at the reference resolution.
int PixelsFor(float twips) {
    const double px = std::ceil(static_cast<double>(twips) / TwipsPerPixel);
    return px > 0 ? static_cast<int>(std::min(px, PixelLimit)) : 0;
}

/// The device pixel where a fill seeded at reference pixel (seedX, seedY) starts: the pixel
/// nearest to the seed's centre that shows the colour the seed had on the reference raster.
/// A scaled outline need not fall exactly where its reference pixels do, so the nearest pixel
/// may lie on the outline while the reference seed lies beside it; the search stays within
/// the device pixels that belong to the seed's reference pixel. False when none of them has
/// that colour (the region does not show at this scale).
bool DeviceSeed(const Raster& device, int seedX, int seedY, Colour seedColour, double scale,
                int& outX, int& outY) {
    const int cx = NearestPixel(seedX * scale);
    const int cy = NearestPixel(seedY * scale);
    if (device.At(cx, cy) == seedColour) {
        outX = cx;
        outY = cy;
        return true;
    }
    const int x0 = NearestPixel(std::ceil((seedX - 0.5) * scale));
    const int x1 = NearestPixel(std::floor((seedX + 0.5) * scale));
    const int y0 = NearestPixel(std::ceil((seedY - 0.5) * scale));
    const int y1 = NearestPixel(std::floor((seedY + 0.5) * scale));
    long best = -1;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            if (device.At(x, y) != seedColour) {
                continue;
            }
            const long d =
                static_cast<long>(x - cx) * (x - cx) + static_cast<long>(y - cy) * (y - cy);
            if (best < 0 || d < best) {
                best = d;
                outX = x;
                outY = y;
            }
        }
    }
    return best >= 0;
}

} // namespace

void PictureImage::SetSize(float widthTwips, float heightTwips) {
    if (widthTwips == widthTwips_ && heightTwips == heightTwips_) {
        return;
    }
    widthTwips_ = widthTwips;
    heightTwips_ = heightTwips;
    ++revision_;
    const int w = PixelsFor(widthTwips);
    const int h = PixelsFor(heightTwips);
    if (w == widthPx_ && h == heightPx_) {
        return;
    }
    widthPx_ = w;
    heightPx_ = h;
    // The list is replayed at the new size when the raster is next read.
    DropReference();
}

Raster PictureImage::Replay() const {
    Raster r(widthPx_, heightPx_, back_);
    for (const ImageOp& op : ops_) {
        Apply(r, op, 1.0);
    }
    return r;
}

const Raster& PictureImage::Reference() const {
    if (!referenceDrawn_) {
        reference_ = Replay();
        referenceDrawn_ = true;
    }
    return reference_;
}

void PictureImage::DropReference() {
    // Moving an empty raster in frees the pixels.
    reference_ = Raster();
    referenceDrawn_ = false;
}

void PictureImage::Follow(const ImageOp& op) {
    if (referenceDrawn_) {
        Apply(reference_, op, 1.0);
    }
}

void PictureImage::Clear(Colour back) {
    ops_.clear();
    const ImageOp op{.Type = ImageOp::Kind::Clear, .Color = back};
    ops_.push_back(op);
    Follow(op);
    ++revision_;
}

void PictureImage::Line(float x1, float y1, float x2, float y2, Colour c, int penWidth,
                        int penStyle) {
    const ImageOp op{.Type = ImageOp::Kind::Line,
                     .Color = c,
                     .X1 = x1,
                     .Y1 = y1,
                     .X2 = x2,
                     .Y2 = y2,
                     .PenWidth = penWidth,
                     .PenStyle = penStyle};
    ops_.push_back(op);
    Follow(op);
    ++revision_;
}

void PictureImage::FloodFillSurface(int seedX, int seedY, Colour fill) {
    const ImageOp op{.Type = ImageOp::Kind::FloodFill,
                     .Color = fill,
                     .X1 = static_cast<float>(seedX),
                     .Y1 = static_cast<float>(seedY)};
    ops_.push_back(op);
    Follow(op);
    ++revision_;
}

Colour PictureImage::Point(float xTwips, float yTwips) const {
    const double px = RoundHalfEven(static_cast<double>(xTwips) / TwipsPerPixel);
    const double py = RoundHalfEven(static_cast<double>(yTwips) / TwipsPerPixel);
    if (!(px >= 0 && py >= 0 && px < widthPx_ && py < heightPx_)) {
        return -1;
    }
    return Reference().At(static_cast<int>(px), static_cast<int>(py));
}

Raster PictureImage::Rasterise(int widthPx, int heightPx, double scale) const {
    assert(scale > 0);
    if (scale == 1.0 && widthPx == widthPx_ && heightPx == heightPx_) {
        // A dropped reference raster stays dropped: the copy is drawn without keeping it.
        return referenceDrawn_ ? reference_ : Replay();
    }
    // The reference raster is replayed alongside: a fill's seed colour is the one its seed had
    // at the reference resolution, and a fill that repainted nothing there repaints nothing here.
    Raster device(widthPx, heightPx, back_);
    Raster reference(widthPx_, heightPx_, back_);
    for (const ImageOp& op : ops_) {
        if (op.Type != ImageOp::Kind::FloodFill) {
            Apply(device, op, scale);
            Apply(reference, op, 1.0);
            continue;
        }
        const int seedX = NearestPixel(op.X1);
        const int seedY = NearestPixel(op.Y1);
        const Colour seedColour = reference.At(seedX, seedY);
        if (reference.FloodFillSurface(seedX, seedY, op.Color) == 0) {
            continue;
        }
        int x = 0;
        int y = 0;
        if (DeviceSeed(device, seedX, seedY, seedColour, scale, x, y)) {
            device.FloodFillSurface(x, y, op.Color);
        }
    }
    return device;
}

void PictureImage::Apply(Raster& r, const ImageOp& op, double scale) {
    switch (op.Type) {
    case ImageOp::Kind::Clear:
        r.FillAll(op.Color);
        break;
    case ImageOp::Kind::Line: {
        // Every pen style is drawn solid: the pictures use only the solid and inside-solid
        // styles, which look the same on a straight line.
        // Twips are divided before scaling so that at scale 1 an end point lands on the same
        // pixel that Point reads for it.
        auto toPixel = [scale](float twips) {
            return NearestPixel(static_cast<double>(twips) / TwipsPerPixel * scale);
        };
        const int width =
            std::max(1, NearestPixel(static_cast<double>(std::max(op.PenWidth, 1)) * scale));
        r.DrawLine(toPixel(op.X1), toPixel(op.Y1), toPixel(op.X2), toPixel(op.Y2), op.Color, width);
        break;
    }
    case ImageOp::Kind::FloodFill:
        r.FloodFillSurface(NearestPixel(op.X1 * scale), NearestPixel(op.Y1 * scale), op.Color);
        break;
    }
}

} // namespace velmora::toolkit
