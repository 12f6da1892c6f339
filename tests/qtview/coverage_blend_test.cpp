/*
 * Checks that blending a solid colour through a coverage mask straight into an image gives exactly
 * the pixels QPainter would give. Masks are drawn as antialiased discs and rings, split into runs,
 * then blended onto a patterned ground and compared with the same mask drawn by the painter. A
 * separate test counts how often the runs visit each mask pixel, and the last one checks which
 * targets and painter states are refused, with the image left as it was.
 */
#include "qtview/coverage_blend.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

#include <vector>

using velmora::qtview::BlendCoverage;
using velmora::qtview::CoveragePixel;
using velmora::qtview::CoverageRun;
using velmora::qtview::CoverageRuns;
using velmora::qtview::CoverageRunsOf;
using velmora::qtview::TintedCoverage;

namespace {

/// An antialiased circle's coverage, or a ring's (a hole in the middle), `side` pixels square.
QImage MaskOf(int side, bool ring) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    if (ring) {
        // The pen straddles the outline, reaching 1.75 pixels to each side. On the left that is
        // 1.3 - 1.75 = -0.45, so the ring runs past the image's edge and its coverage starts in
        // the first column.
        p.setPen(QPen(Qt::white, 3.5));
        p.setBrush(Qt::NoBrush);
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
    }
    // The fractional offsets produce partly covered edge pixels. The margins are 1.3 left and
    // right but 0.7 above and 1.4 below, so a mask read upside down would not match.
    p.drawEllipse(QRectF(1.3, 0.7, side - 2.6, side - 2.1));
    p.end();
    return image.convertToFormat(QImage::Format_Alpha8);
}

/// A ground of every channel value, so that rounding anywhere shows.
QImage Ground(QImage::Format format) {
    QImage image(64, 48, format);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // qRgb sets alpha to 255, so the ground is opaque in the premultiplied format too. At
            // x = 10, y = 3 the red is (370 + 33) % 256 = 147, the green 209 and the blue 245.
            image.setPixel(x, y, qRgb((x * 37 + y * 11) % 256, (x * 5 + y * 53) % 256, 255 - x));
        }
    }
    return image;
}

/// The same mask drawn the painter's way: tinted into a premultiplied copy, drawn source over.
QImage PainterWay(QImage target, const QRegion& clip, const QImage& mask, QPoint at, QRgb c) {
    // The new image's pixels start out undefined, so the loops write all of them, uncovered ones
    // included. The target is taken by value, which leaves the caller's image unpainted.
    QImage tinted(mask.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < mask.height(); ++y) {
        for (int x = 0; x < mask.width(); ++x) {
            reinterpret_cast<QRgb*>(tinted.scanLine(y))[x] =
                TintedCoverage(c, mask.constScanLine(y)[x]);
        }
    }
    QPainter p(&target);
    // An empty region stands for no clip here; handing it to the painter would clip everything
    // away.
    if (!clip.isEmpty()) {
        p.setClipRegion(clip);
    }
    p.drawImage(at, tinted);
    p.end();
    return target;
}

} // namespace

class CoverageBlendTest : public QObject {
    Q_OBJECT
  private slots:
    void blendPaintsWhatThePainterPaints_data();
    void blendPaintsWhatThePainterPaints();
    void runsHoldEveryCoveredPixelOnce();
    void otherTargetsAndPaintersAreLeftToThePainter();
};

// Two formats, two shapes and six placements make 24 rows.
void CoverageBlendTest::blendPaintsWhatThePainterPaints_data() {
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("ring");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QRegion>("clip");
    const QRegion whole;
    const QRegion band(QRect(0, 14, 64, 9));
    // The rectangles leave columns 23 to 29 free. The 27-pixel mask at (14, 12) spans columns 14
    // to 40, so it touches both and must skip the gap.
    const QRegion two = QRegion(QRect(3, 2, 20, 30)) + QRegion(QRect(30, 25, 30, 20));
    for (const auto format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
        const char* f = format == QImage::Format_RGB32 ? "opaque" : "premultiplied";
        for (const bool ring : {false, true}) {
            const char* r = ring ? "ring" : "disc";
            QTest::addRow("%s %s inside", f, r) << int(format) << ring << QPoint(9, 7) << whole;
            QTest::addRow("%s %s over the top left", f, r)
                << int(format) << ring << QPoint(-11, -6) << whole;
            // On the 64 by 48 ground only 19 columns and 17 rows of the mask fit; the rest must be
            // cut off, not wrapped into the next row.
            QTest::addRow("%s %s over the bottom right", f, r)
                << int(format) << ring << QPoint(45, 31) << whole;
            QTest::addRow("%s %s through a band", f, r)
                << int(format) << ring << QPoint(9, 7) << band;
            QTest::addRow("%s %s across two rectangles", f, r)
                << int(format) << ring << QPoint(14, 12) << two;
            // Column 70 is beyond the ground. Nothing is painted, yet the blend must still report
            // true, as that means handled and not that pixels changed.
            QTest::addRow("%s %s wholly outside", f, r)
                << int(format) << ring << QPoint(70, 10) << whole;
        }
    }
}

void CoverageBlendTest::blendPaintsWhatThePainterPaints() {
    QFETCH(int, format);
    QFETCH(bool, ring);
    QFETCH(QPoint, at);
    QFETCH(QRegion, clip);
    const QImage mask = MaskOf(27, ring);
    const CoverageRuns runs = CoverageRunsOf(mask);
    for (const QRgb colour : {qRgb(75, 175, 1), qRgb(75, 175, 254), qRgb(255, 255, 255)}) {
        QImage blended = Ground(static_cast<QImage::Format>(format));
        // Taken before the blend, while the image still holds the bare ground.
        const QImage expected = PainterWay(blended, clip, mask, at, colour);
        QVERIFY(BlendCoverage(blended, clip, mask, runs, at, colour));
        QCOMPARE(blended, expected);
    }
}

void CoverageBlendTest::runsHoldEveryCoveredPixelOnce() {
    for (const bool ring : {false, true}) {
        const QImage mask = MaskOf(31, ring);
        // Counts visits per pixel: a pixel listed twice ends at 2 and a forgotten one at 0, and
        // both fail in the last loop.
        QImage seen(mask.size(), QImage::Format_Grayscale8);
        seen.fill(0);
        const CoverageRuns runs = CoverageRunsOf(mask);
        for (const CoverageRun& run : runs.Solid) {
            for (int x = run.Left; x < run.Left + run.Width; ++x) {
                QCOMPARE(int(mask.constScanLine(run.Row)[x]), 255);
                seen.scanLine(run.Row)[x] += 1;
            }
        }
        for (const CoveragePixel& edge : runs.Partial) {
            QCOMPARE(edge.Coverage, mask.constScanLine(edge.Y)[edge.X]);
            // Full coverage belongs to the solid runs and zero to neither list, so a partial pixel
            // lies between 1 and 254.
            QVERIFY(edge.Coverage != 0 && edge.Coverage != 255);
            seen.scanLine(edge.Y)[edge.X] += 1;
        }
        for (int y = 0; y < mask.height(); ++y) {
            for (int x = 0; x < mask.width(); ++x) {
                QCOMPARE(int(seen.constScanLine(y)[x]), mask.constScanLine(y)[x] != 0 ? 1 : 0);
            }
        }
    }
}

// Only a plain raster paint into a 32-bit image is written straight; everything else is the
// painter's to draw, and nothing is touched.
void CoverageBlendTest::otherTargetsAndPaintersAreLeftToThePainter() {
    const QImage mask = MaskOf(21, false);
    const CoverageRuns runs = CoverageRunsOf(mask);
    const QRgb colour = qRgb(75, 175, 90);

    // Three bytes per pixel, so the blend must return false and write nothing.
    QImage packed = Ground(QImage::Format_RGB888);
    const QImage before = packed;
    QVERIFY(!BlendCoverage(packed, QRegion(), mask, runs, QPoint(5, 5), colour));
    QCOMPARE(packed, before);

    const struct {
        const char* Name;
        bool Clipped;
        double Opacity;
        bool Copied; // copied while the painter paints on it: the copy keeps its pixels
        bool Straight;
    } cases[] = {{"plain", false, 1.0, false, true},
                 {"clipped", true, 1.0, false, false},
                 {"half opaque", false, 0.5, false, false},
                 {"copied", false, 1.0, true, true}};
    for (const auto& c : cases) {
        QImage image = Ground(QImage::Format_RGB32);
        const QImage untouched = image.copy();
        QPainter p(&image);
        QImage copy;
        if (c.Copied) {
            copy = image;
        }
        if (c.Clipped) {
            // The mask covers pixels 5 to 25, wholly inside this clip, so the refusal comes from a
            // clip being set at all and not from pixels being cut.
            p.setClipRect(0, 0, 30, 30);
        }
        p.setOpacity(c.Opacity);
        QVERIFY2(BlendCoverage(p, mask, runs, QPoint(5, 5), colour) == c.Straight, c.Name);
        p.end();
        // Ties the return value to the pixels: true must come with a changed image, and false with
        // an untouched one that the caller can still hand to the painter.
        QVERIFY2((image != untouched) == c.Straight, c.Name);
        QVERIFY2(!c.Copied || copy == untouched, c.Name);
    }
}

QTEST_MAIN(CoverageBlendTest)
#include "coverage_blend_test.moc"
