/*
 * Lays an 8-bit coverage mask in one colour straight into 32-bit pixels. CoverageRunsOf scans the
 * mask into full runs and edge pixels; the painter form of BlendCoverage finds the image through
 * ImageOf and passes it on with the system clip to the image form, which has BlendRuns draw the
 * part inside each clip rectangle. The runs must come from the very mask passed with them, since a
 * blend takes only the format and size from the mask itself.
 */
#include "qtview/coverage_blend.h"

#include <QPaintDevice>
#include <QPaintEngine>

#include <algorithm>
#include <cstdint>
#include <utility>

namespace velmora::qtview {

namespace {

/// Each 8-bit channel of `x` times `a` / 255, rounded as the raster painter's source-over
/// rounds: (v + v / 256 + 128) / 256 of each product v, two channels at a time.
constexpr std::uint32_t ChannelsTimes(std::uint32_t x, std::uint32_t a) {
    // A product is at most 255 * 255 = 65025 and stays below 65536 with the rounding added, so two
    // channels share a word without a carry. For channel 200 and `a` 128: 25600 + 100 + 128 =
    // 25828, whose high byte is 100.
    std::uint32_t t = (x & 0xff00ffu) * a;
    t = (t + ((t >> 8) & 0xff00ffu) + 0x800080u) >> 8;
    t &= 0xff00ffu;
    std::uint32_t u = ((x >> 8) & 0xff00ffu) * a;
    u = (u + ((u >> 8) & 0xff00ffu) + 0x800080u);
    u &= 0xff00ff00u;
    return u | t;
}

/// A premultiplied pixel over an opaque or premultiplied one.
constexpr std::uint32_t Over(std::uint32_t source, std::uint32_t target) {
    // No premultiplied channel exceeds its alpha, so the sums stay within 255 and do not carry
    // into the next channel.
    return source + ChannelsTimes(target, 255u - (source >> 24));
}

/// The runs of the mask at `at` inside one rectangle of the target.
void BlendRuns(QImage& target, const QRect& part, const CoverageRuns& runs, QPoint at,
               QRgb colour) {
    const QRgb solid = 0xff000000u | colour;
    uchar* bits = target.bits();
    const qsizetype line = target.bytesPerLine();
    for (const CoverageRun& run : runs.Solid) {
        const int y = at.y() + run.Row;
        const int from = std::max(at.x() + run.Left, part.left());
        // right() is inclusive and `to` is not: a run over 15 to 34 in a part ending at 29 is
        // filled from 15 up to 30.
        const int to = std::min(at.x() + run.Left + run.Width, part.right() + 1);
        if (y >= part.top() && y <= part.bottom() && from < to) {
            auto* pixel = reinterpret_cast<QRgb*>(bits + y * line);
            std::fill(pixel + from, pixel + to, solid);
        }
    }
    for (const CoveragePixel& edge : runs.Partial) {
        const int x = at.x() + edge.X;
        const int y = at.y() + edge.Y;
        if (part.contains(x, y)) {
            QRgb& pixel = reinterpret_cast<QRgb*>(bits + y * line)[x];
            pixel = Over(TintedCoverage(colour, edge.Coverage), pixel);
        }
    }
}

} // namespace

CoverageRuns CoverageRunsOf(const QImage& mask) {
    CoverageRuns runs;
    for (int y = 0; y < mask.height(); ++y) {
        const uchar* line = mask.constScanLine(y);
        for (int x = 0; x < mask.width(); ++x) {
            if (line[x] == 255) {
                const int left = x;
                // Stops on the run's last pixel, as the outer loop steps past it. The row 0, 128,
                // 255, 255, 64 gives a run at 2 of width 2 and edge pixels at 1 and 4.
                while (x + 1 < mask.width() && line[x + 1] == 255) {
                    ++x;
                }
                runs.Solid.push_back({y, left, x - left + 1});
            } else if (line[x] != 0) {
                runs.Partial.push_back(
                    {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), line[x]});
            }
        }
    }
    return runs;
}

bool BlendCoverage(QImage& target, const QRegion& clip, const QImage& mask,
                   const CoverageRuns& runs, QPoint at, QRgb colour) {
    if ((target.format() != QImage::Format_RGB32 &&
         target.format() != QImage::Format_ARGB32_Premultiplied) ||
        mask.format() != QImage::Format_Alpha8) {
        return false;
    }
    const QRect bounds = QRect(at, mask.size()) & target.rect();
    if (bounds.isEmpty()) {
        // Nothing to paint counts as done, so the caller does not draw the mask itself.
        return true;
    }
    colour &= 0xffffffu;
    if (clip.isEmpty()) {
        BlendRuns(target, bounds, runs, at, colour);
        return true;
    }
    // The rectangles of a region do not overlap, so no edge pixel is blended twice.
    for (const QRect& r : clip) {
        const QRect part = r & bounds;
        if (!part.isEmpty()) {
            BlendRuns(target, part, runs, at, colour);
        }
    }
    return true;
}

bool BlendCoverage(QPainter& p, const QImage& mask, const CoverageRuns& runs, QPoint at,
                   QRgb colour) {
    QImage* target = ImageOf(p);
    // The painter's transform is not looked at, because `at` is already in the image's pixels.
    if (target == nullptr || p.hasClipping() || p.opacity() != 1.0 ||
        p.compositionMode() != QPainter::CompositionMode_SourceOver) {
        return false;
    }
    return BlendCoverage(*target, p.paintEngine()->systemClip(), mask, runs, at, colour);
}

QImage* ImageOf(const QPainter& p) {
    // A widget paints into its window's buffer through the engine, which knows the buffer and
    // the part to repaint in the buffer's pixels.
    QPaintEngine* engine = p.paintEngine();
    if (engine == nullptr || engine->type() != QPaintEngine::Raster) {
        return nullptr;
    }
    QPaintDevice* device = engine->paintDevice();
    if (device == nullptr || device->devType() != QInternal::Image) {
        return nullptr;
    }
    return static_cast<QImage*>(device);
}

} // namespace velmora::qtview
