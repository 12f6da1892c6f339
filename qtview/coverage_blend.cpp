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
    return source + ChannelsTimes(target, 255u - (source >> 24));
}

/// The runs of the mask at `at` inside one rectangle of the target.
void BlendRuns(QImage& target, const QRect& part, const QImage& mask,
               const std::vector<CoverageRun>& runs, QPoint at, QRgb colour) {
    const QRgb solid = 0xff000000u | colour;
    uchar* bits = target.bits();
    const qsizetype targetLine = target.bytesPerLine();
    const uchar* coverage = mask.constBits();
    const qsizetype maskLine = mask.bytesPerLine();
    for (const CoverageRun& run : runs) {
        const int y = at.y() + run.Row;
        if (y < part.top() || y > part.bottom()) {
            continue;
        }
        const int from = std::max(at.x() + run.Left, part.left());
        const int to = std::min(at.x() + run.Left + run.Width, part.right() + 1);
        if (from >= to) {
            continue;
        }
        auto* pixel = reinterpret_cast<QRgb*>(bits + y * targetLine) + from;
        if (run.Solid) {
            std::fill(pixel, pixel + (to - from), solid);
            continue;
        }
        const uchar* a = coverage + run.Row * maskLine + (from - at.x());
        for (int x = 0; x < to - from; ++x) {
            pixel[x] = Over(TintedCoverage(colour, a[x]), pixel[x]);
        }
    }
}

} // namespace

std::vector<CoverageRun> CoverageRunsOf(const QImage& mask) {
    std::vector<CoverageRun> runs;
    for (int y = 0; y < mask.height(); ++y) {
        const uchar* line = mask.constScanLine(y);
        int x = 0;
        while (x < mask.width()) {
            if (line[x] == 0) {
                ++x;
                continue;
            }
            const bool solid = line[x] == 255;
            const int left = x;
            while (x < mask.width() && line[x] != 0 && (line[x] == 255) == solid) {
                ++x;
            }
            runs.push_back({y, left, x - left, solid});
        }
    }
    return runs;
}

bool BlendCoverage(QImage& target, const QRegion& clip, const QImage& mask,
                   const std::vector<CoverageRun>& runs, QPoint at, QRgb colour) {
    if ((target.format() != QImage::Format_RGB32 &&
         target.format() != QImage::Format_ARGB32_Premultiplied) ||
        mask.format() != QImage::Format_Alpha8) {
        return false;
    }
    const QRect bounds = QRect(at, mask.size()) & target.rect();
    if (bounds.isEmpty()) {
        return true;
    }
    colour &= 0xffffffu;
    if (clip.isEmpty()) {
        BlendRuns(target, bounds, mask, runs, at, colour);
        return true;
    }
    for (const QRect& r : clip) {
        const QRect part = r & bounds;
        if (!part.isEmpty()) {
            BlendRuns(target, part, mask, runs, at, colour);
        }
    }
    return true;
}

bool BlendCoverage(QPainter& p, const QImage& mask, const std::vector<CoverageRun>& runs, QPoint at,
                   QRgb colour) {
    QPaintEngine* engine = p.paintEngine();
    if (engine == nullptr || engine->type() != QPaintEngine::Raster || p.hasClipping() ||
        p.opacity() != 1.0 || p.compositionMode() != QPainter::CompositionMode_SourceOver) {
        return false;
    }
    // A widget paints into its window's buffer through the engine, which knows the buffer and
    // the part to repaint in the buffer's pixels.
    QPaintDevice* device = engine->paintDevice();
    if (device == nullptr || device->devType() != QInternal::Image) {
        return false;
    }
    return BlendCoverage(*static_cast<QImage*>(device), engine->systemClip(), mask, runs, at,
                         colour);
}

} // namespace velmora::qtview
