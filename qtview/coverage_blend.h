#pragma once
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRegion>
#include <QRgb>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace velmora::qtview {

/// One pixel of a coverage mask tinted in an opaque colour: premultiplied ARGB with alpha
/// `coverage` (0 to 255), each channel the colour's times the coverage, rounded as the raster
/// painter rounds.
inline QRgb TintedCoverage(QRgb colour, unsigned coverage) {
    const auto times = [coverage](unsigned c) {
        const unsigned t = c * coverage + 128;
        return (t + (t >> 8)) >> 8;
    };
    return (coverage << 24) | (times(qRed(colour)) << 16) | (times(qGreen(colour)) << 8) |
           times(qBlue(colour));
}

/// A stretch of one row of a coverage mask whose pixels are all wholly covered.
struct CoverageRun {
    int Row = 0;
    int Left = 0;
    int Width = 0;
};

/// A pixel of a coverage mask that is partly covered, and by how much (1 to 254).
struct CoveragePixel {
    std::int16_t X = 0;
    std::int16_t Y = 0;
    std::uint8_t Coverage = 0;
};

/// The covered pixels of a coverage mask (QImage::Format_Alpha8, one byte of coverage a pixel):
/// the wholly covered ones in runs, which a blend fills, and the partly covered ones (a shape's
/// edge) one by one, in one list so that a blend loops over them without a branch per run.
/// Uncovered pixels are in neither.
struct CoverageRuns {
    std::vector<CoverageRun> Solid;
    std::vector<CoveragePixel> Partial;
    /// Bytes held, for a cache's budget.
    std::size_t Bytes() const {
        return Solid.size() * sizeof(CoverageRun) + Partial.size() * sizeof(CoveragePixel);
    }
};

/// The runs and edge pixels of an Alpha8 image (at most 32767 pixels a side).
CoverageRuns CoverageRunsOf(const QImage& mask);

/// Lays a mask, given with its runs, in one opaque colour over `target` (Format_RGB32 or
/// Format_ARGB32_Premultiplied), the mask's top-left pixel at `at` in the target's pixels, touching
/// only pixels inside `clip` (the whole target when the region is empty). The pixels come out
/// exactly as drawing the mask tinted premultiplied in the colour (TintedCoverage) with a raster
/// painter would make them, in one pass and without that copy. Returns false, changing nothing, for
/// other formats.
bool BlendCoverage(QImage& target, const QRegion& clip, const QImage& mask,
                   const CoverageRuns& runs, QPoint at, QRgb colour);

/// The image that a raster painter paints into (a window's buffer, for a widget's paint, with
/// the part to repaint as the engine's system clip); null for any other painter.
QImage* ImageOf(const QPainter& p);

/// The same straight into the image that `p` paints on, within the part it repaints, when the
/// painter paints with the raster engine into a QImage, source over, at full opacity and with no
/// clip of its own (a widget's paint into its window's buffer, or a paint into an image). `at` is
/// in that image's pixels. Returns false, painting nothing, on any other painter: the caller
/// draws the tinted mask itself.
bool BlendCoverage(QPainter& p, const QImage& mask, const CoverageRuns& runs, QPoint at,
                   QRgb colour);

} // namespace velmora::qtview
