#include "qtview/qt_mapping.h"
#include "qtview/trimmed_image.h"
#include "toolkit/raster.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

using namespace velmora;
using velmora::qtview::TrimmedImage;

Q_DECLARE_METATYPE(QRect)

namespace {

const toolkit::Colour Back = toolkit::Rgb(255, 255, 192);
const toolkit::Colour Ink = toolkit::Rgb(128, 0, 255);

/// A raster of `size` (40 x 30 unless given) in the back colour with ink on the pixels of
/// `inked` (device pixels).
toolkit::Raster RasterWith(const QRect& inked, QSize size = {40, 30}) {
    toolkit::Raster r(size.width(), size.height(), Back);
    for (int y = inked.top(); y <= inked.bottom(); ++y) {
        for (int x = inked.left(); x <= inked.right(); ++x) {
            r.Set(x, y, (x + y) % 3 == 0 ? Ink : toolkit::Rgb(0, 128, 0));
        }
    }
    return r;
}

/// The raster whole, as the box held it before it was trimmed.
QImage Untrimmed(const toolkit::Raster& r, double dpr) {
    QImage image(r.Width(), r.Height(), QImage::Format_RGB32);
    for (int y = 0; y < r.Height(); ++y) {
        for (int x = 0; x < r.Width(); ++x) {
            image.setPixel(x, y, qtview::ToRgb32(r.At(x, y)));
        }
    }
    image.setDevicePixelRatio(dpr);
    return image;
}

/// A dark target larger than the image, painted with `paint` at a shift of (3, 2) logical
/// pixels, so that a part put at the wrong place or a margin left unfilled shows.
template <typename Paint> QImage PaintedAt(double dpr, Paint paint) {
    QImage target(60, 48, QImage::Format_RGB32);
    target.fill(Qt::black);
    target.setDevicePixelRatio(dpr);
    QPainter p(&target);
    p.translate(3, 2);
    paint(p);
    return target;
}

} // namespace

class TrimmedImageTest : public QObject {
    Q_OBJECT
  private slots:
    void paintsAsTheWholeImageHoldingOnlyWhatIsNotMargin_data();
    void paintsAsTheWholeImageHoldingOnlyWhatIsNotMargin();
};

void TrimmedImageTest::paintsAsTheWholeImageHoldingOnlyWhatIsNotMargin_data() {
    QTest::addColumn<QRect>("inked");
    QTest::addColumn<double>("dpr");
    QTest::addColumn<QRect>("kept"); // device pixels
    QTest::addColumn<QSize>("size"); // device pixels
    QTest::newRow("ink in the middle")
        << QRect(10, 5, 3, 16) << 1.0 << QRect(10, 5, 3, 16) << QSize(40, 30);
    QTest::newRow("one pixel") << QRect(39, 29, 1, 1) << 1.0 << QRect(39, 29, 1, 1)
                               << QSize(40, 30);
    QTest::newRow("ink on every edge")
        << QRect(0, 0, 40, 30) << 1.0 << QRect(0, 0, 40, 30) << QSize(40, 30);
    QTest::newRow("nothing but margin") << QRect() << 1.0 << QRect() << QSize(40, 30);
    QTest::newRow("odd edges at ratio 2 grow to whole logical pixels")
        << QRect(11, 4, 4, 7) << 2.0 << QRect(10, 4, 6, 8) << QSize(40, 30);
    QTest::newRow("a fractional ratio keeps it all")
        << QRect(11, 4, 4, 7) << 1.5 << QRect(0, 0, 40, 30) << QSize(40, 30);
    QTest::newRow("a size of odd device pixels at ratio 2 keeps it all")
        << QRect(11, 4, 4, 7) << 2.0 << QRect(0, 0, 41, 30) << QSize(41, 30);
}

// What the box shows is what the whole image showed, and only the rectangle around what is not
// of the margin's colour is held (the memory the trim is for).
void TrimmedImageTest::paintsAsTheWholeImageHoldingOnlyWhatIsNotMargin() {
    QFETCH(QRect, inked);
    QFETCH(double, dpr);
    QFETCH(QRect, kept);
    QFETCH(QSize, size);
    const toolkit::Raster raster = RasterWith(inked, size);
    const QImage whole = Untrimmed(raster, dpr);
    const TrimmedImage trimmed = TrimmedImage::Of(raster, dpr);

    QCOMPARE(trimmed.Part(), kept);
    QCOMPARE(trimmed.Size(), whole.size());
    const QImage expected = PaintedAt(dpr, [&](QPainter& p) { p.drawImage(QPointF(0, 0), whole); });
    QCOMPARE(PaintedAt(dpr, [&](QPainter& p) { trimmed.Paint(p); }), expected);
    QCOMPARE(trimmed.Whole(), whole);
    QCOMPARE(trimmed.Whole().devicePixelRatio(), dpr);
    QVERIFY(TrimmedImage::Of(raster, dpr).Key() != trimmed.Key());
}

QTEST_MAIN(TrimmedImageTest)
#include "trimmed_image_test.moc"
