#include "qtview/shape_layer.h"
#include "tests/fakes/fake_services.h"
#include "toolkit/form.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

using namespace velmora;
using namespace velmora::toolkit;
using qtview::ShapeSprites;

namespace {

/// What the shapes are painted over: a colour no look uses, so a transparent interior shows.
const QColor Ground(200, 220, 180);

/// The looks the programs give their round shapes.
enum class LookName { Ion, MarkedIon, Particle, NoBorder, Oval };

constexpr Colour IonFill = Rgb(0, 0, 64);
constexpr Colour IonBorder = Rgb(0, 0, 255);
constexpr Colour MarkBorder = Rgb(255, 255, 0);
constexpr Colour ParticleColour = Rgb(75, 175, 90);

QColor AsQColor(Colour c) {
    return QColor(RedOf(c), GreenOf(c), BlueOf(c));
}

void Dress(Shape& s, LookName look) {
    s.SetType(ShapeKind::Circle);
    switch (look) {
    case LookName::Ion: // solid fill, one-pixel border
        s.SetBackStyle(1);
        s.SetFillStyle(0);
        s.SetFillColor(IonFill);
        s.SetBorderColor(IonBorder);
        break;
    case LookName::MarkedIon: // transparent, thick yellow border
        s.SetBackStyle(0);
        s.SetFillStyle(1);
        s.SetBorderColor(MarkBorder);
        s.SetBorderWidth(4);
        break;
    case LookName::Particle: // opaque back, no fill
        s.SetBackStyle(1);
        s.SetFillStyle(1);
        s.SetBackColor(ParticleColour);
        s.SetBorderColor(ParticleColour);
        break;
    case LookName::NoBorder:
        s.SetFillStyle(0);
        s.SetFillColor(IonFill);
        s.SetBorderStyle(0);
        break;
    case LookName::Oval:
        s.SetType(ShapeKind::Oval);
        s.SetBackStyle(1);
        s.SetBackColor(ParticleColour);
        s.SetBorderWidth(2);
        break;
    }
}

/// One shape on a form of its own, placed by its box in device pixels of a painter that maps
/// twips at `zoom` onto an image of device pixel ratio `dpr`.
struct Scene {
    fakes::FakeEnvironment fake;
    Form form{fake.Env, "frmProva"};
    Shape& shape = form.Add<Shape>("shpProva");
    double zoom = 1, dpr = 1;

    Scene(LookName look, double z, double d) : zoom(z), dpr(d) { Dress(shape, look); }

    void PlaceInDevicePixels(double left, double top, double width, double height) {
        const double twips = 15 / (zoom * dpr);
        shape.Move(static_cast<float>(left * twips), static_cast<float>(top * twips),
                   static_cast<float>(width * twips), static_cast<float>(height * twips));
    }

    QImage Blank(QSize device = {96, 80}) const {
        QImage image(device, QImage::Format_RGB32);
        image.fill(Ground);
        image.setDevicePixelRatio(dpr);
        return image;
    }
    QImage Direct() const {
        QImage image = Blank();
        QPainter p(&image);
        qtview::PaintShape(p, shape, zoom);
        return image;
    }
    QImage FromSprite(ShapeSprites& sprites) const {
        QImage image = Blank();
        QPainter p(&image);
        sprites.Paint(p, shape, zoom);
        return image;
    }
};

/// The largest difference of one colour channel between two pixels.
int Gap(QRgb p, QRgb q) {
    return std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                     std::abs(qBlue(p) - qBlue(q))});
}

/// The largest difference of one colour channel between two images of one size, and where.
struct Difference {
    int Most = 0;
    QPoint At;
};
Difference Compare(const QImage& a, const QImage& b) {
    Difference d;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const int most = Gap(a.pixel(x, y), b.pixel(x, y));
            if (most > d.Most) {
                d = {most, {x, y}};
            }
        }
    }
    return d;
}

} // namespace

Q_DECLARE_METATYPE(LookName)

class ShapeLayerTest : public QObject {
    Q_OBJECT
  private slots:
    void spritesLookLikeDirectDrawing_data();
    void spritesLookLikeDirectDrawing();
    void markedIonKeepsItsInteriorTransparent();
    void oneLookIsDrawnOncePerQuarterPixelPhase();
    void oneColourLooksShareOneMaskInEveryColour();
    void cacheStaysBoundedAndKeepsPaintingRight();
    void onePaintOfMoreLooksThanTheCacheHoldsPaintsEveryOne();
    void looksFoundAgainAmongManyPaintTheirOwnImages();
    void menuGasFitsTheCacheWholly();
    void looksThatDifferInOnePropertyKeepTheirOwnImages_data();
    void looksThatDifferInOnePropertyKeepTheirOwnImages();
    void otherShapesPaintExactlyAsDirectDrawing_data();
    void otherShapesPaintExactlyAsDirectDrawing();
    void layerRedrawsCirclesAtANewZoom();
    void layerPaintsEachShapeAsItIsNow();
    void stillShapesDrawnDirectlyKeepTheirExactPixels();
};

void ShapeLayerTest::spritesLookLikeDirectDrawing_data() {
    QTest::addColumn<LookName>("look");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<double>("dpr");
    QTest::addColumn<QRectF>("box"); // in device pixels
    QTest::addColumn<int>("tolerance");
    const struct {
        const char* Name;
        LookName Look;
    } looks[] = {
        {"ion", LookName::Ion},           {"marked ion", LookName::MarkedIon},
        {"particle", LookName::Particle}, {"no border", LookName::NoBorder},
        {"oval", LookName::Oval},
    };
    const struct {
        const char* Name;
        double Zoom, Dpr;
    } devices[] = {{"zoom 1", 1, 1},
                   {"zoom 1.4375", 1.4375, 1},
                   {"ratio 2", 1, 2},
                   {"zoom 1.25 ratio 1.5", 1.25, 1.5}};
    // On the quarter-pixel grid a sprite is the same drawing, up to rounding of the blend; off
    // it, the shape moves and resizes by up to an eighth of a pixel, which changes the coverage
    // of an edge pixel by at most a quarter.
    const struct {
        const char* Name;
        QRectF Box;
        int Tolerance;
    } places[] = {{"on the quarter grid", {20.25, 30.75, 29.5, 29.5}, 2},
                  {"off the grid", {20.37, 30.11, 29.31, 29.31}, 64},
                  {"wide box, off the grid", {10.6, 12.9, 60.3, 31.7}, 64}};
    for (const auto& l : looks) {
        for (const auto& d : devices) {
            for (const auto& p : places) {
                QTest::addRow("%s, %s, %s", l.Name, d.Name, p.Name)
                    << l.Look << d.Zoom << d.Dpr << p.Box << p.Tolerance;
            }
        }
    }
}

void ShapeLayerTest::spritesLookLikeDirectDrawing() {
    QFETCH(LookName, look);
    QFETCH(double, zoom);
    QFETCH(double, dpr);
    QFETCH(QRectF, box);
    QFETCH(int, tolerance);
    Scene s(look, zoom, dpr);
    s.PlaceInDevicePixels(box.x(), box.y(), box.width(), box.height());
    ShapeSprites sprites;
    const QImage direct = s.Direct();
    const QImage sprite = s.FromSprite(sprites);
    QCOMPARE(sprites.Drawn(), 1);

    const Difference d = Compare(direct, sprite);
    QVERIFY2(d.Most <= tolerance,
             qPrintable(
                 QString("channel off by %1 at (%2, %3)").arg(d.Most).arg(d.At.x()).arg(d.At.y())));
    // The centre shows the same interior either way.
    const QPoint centre = box.center().toPoint();
    QVERIFY(Gap(direct.pixel(centre), sprite.pixel(centre)) <= 2);
    // Nothing is painted outside the shape's box.
    const QRectF outside = box.adjusted(-1, -1, 1, 1);
    for (int y = 0; y < sprite.height(); ++y) {
        for (int x = 0; x < sprite.width(); ++x) {
            if (!outside.contains(QPointF(x + 0.5, y + 0.5))) {
                QVERIFY2(sprite.pixelColor(x, y) == Ground,
                         qPrintable(QString("painted at (%1, %2)").arg(x).arg(y)));
            }
        }
    }
}

void ShapeLayerTest::markedIonKeepsItsInteriorTransparent() {
    // A 4-pixel yellow ring with nothing inside it, at zoom 1: the centre is the ground, a
    // point two pixels in from the left edge is yellow, and the ground shows just outside.
    Scene s(LookName::MarkedIon, 1, 1);
    s.PlaceInDevicePixels(20.3, 20.6, 31, 31);
    ShapeSprites sprites;
    const QImage image = s.FromSprite(sprites);
    QCOMPARE(image.pixelColor(35, 36), Ground);
    QCOMPARE(image.pixelColor(22, 36), AsQColor(MarkBorder));
    QCOMPARE(image.pixelColor(19, 36), Ground);
}

void ShapeLayerTest::oneLookIsDrawnOncePerQuarterPixelPhase() {
    Scene s(LookName::Ion, 1, 1);
    ShapeSprites sprites;
    QImage image = s.Blank({400, 400});
    QPainter p(&image);
    // Whole-pixel moves reuse one image; every quarter pixel across and down needs its own.
    for (int i = 0; i < 40; ++i) {
        s.PlaceInDevicePixels(5 + i * 7, 10 + i * 3, 30, 30);
        sprites.Paint(p, s.shape, s.zoom);
    }
    QCOMPARE(sprites.Drawn(), 1);
    for (int i = 0; i < 64; ++i) {
        s.PlaceInDevicePixels(5 + i * 5.25, 100 + (i / 4) * 8.25, 30, 30);
        sprites.Paint(p, s.shape, s.zoom);
    }
    QCOMPARE(sprites.Drawn(), 16);
    QCOMPARE(sprites.Count(), std::size_t{16});
}

// The gas: every particle of its own colour. One-colour looks share a coverage mask per size and
// phase, and each colour still paints as direct drawing does; a look of two colours keeps its own.
void ShapeLayerTest::oneColourLooksShareOneMaskInEveryColour() {
    const struct {
        LookName Look;
        int Drawn; // images drawn for 20 colours
    } cases[] = {{LookName::Particle, 1},
                 {LookName::NoBorder, 1},
                 {LookName::MarkedIon, 1},
                 {LookName::Ion, 20}};
    for (const auto& c : cases) {
        Scene s(c.Look, 1, 2);
        s.PlaceInDevicePixels(20.25, 20.75, 25.5, 25.5);
        ShapeSprites sprites;
        for (int i = 0; i < 20; ++i) {
            const Colour colour = Rgb(75, 175, 1 + i * 12);
            s.shape.SetBackColor(colour);
            s.shape.SetFillColor(colour);
            s.shape.SetBorderColor(c.Look == LookName::Ion ? IonBorder : colour);
            const Difference d = Compare(s.Direct(), s.FromSprite(sprites));
            QVERIFY2(d.Most <= 2, qPrintable(QString("look %1, colour %2: channel off by %3")
                                                 .arg(int(c.Look))
                                                 .arg(i)
                                                 .arg(d.Most)));
        }
        QCOMPARE(sprites.Drawn(), c.Drawn);
    }
}

void ShapeLayerTest::cacheStaysBoundedAndKeepsPaintingRight() {
    Scene s(LookName::Ion, 1, 1);
    s.PlaceInDevicePixels(20, 20, 30, 30);
    ShapeSprites sprites;
    QImage scratch = s.Blank();
    QPainter p(&scratch);
    const int looks = static_cast<int>(ShapeSprites::MaxImages) + 100;
    for (int i = 0; i < looks; ++i) {
        s.shape.SetFillColor(Rgb(i % 256, i / 256, 64));
        sprites.Paint(p, s.shape, s.zoom);
        QVERIFY(sprites.Count() <= ShapeSprites::MaxImages);
    }
    p.end();
    QCOMPARE(sprites.Drawn(), looks);
    QVERIFY(Compare(s.Direct(), s.FromSprite(sprites)).Most <= 2);
}

// A layer settles every shape of a paint before it draws any, so the cache may forget its images
// only between paints: one paint that needs more looks than the cache holds draws each shape
// with its own image, and the next paint starts the cache afresh.
void ShapeLayerTest::onePaintOfMoreLooksThanTheCacheHoldsPaintsEveryOne() {
    struct Layer : qtview::ShapeLayer {
        using ShapeLayer::PaintShapes;
    };
    Scene s(LookName::Ion, 1, 1);
    constexpr int Across = 50;
    const int count = static_cast<int>(ShapeSprites::MaxImages) + 40;
    std::vector<const Shape*> shapes;
    for (int i = 0; i < count; ++i) {
        Shape& shape = s.form.Add<Shape>("shpMolts", nullptr, i);
        Dress(shape, LookName::Ion);
        shape.SetFillColor(Rgb(i % 256, i / 256, 64));
        // 8 pixels apart, 7 across: each in a cell of its own.
        shape.Move(static_cast<float>(i % Across * 120), static_cast<float>(i / Across * 120), 105,
                   105);
        shapes.push_back(&shape);
    }
    const QSize device(Across * 8, (count / Across + 1) * 8);
    QImage direct = s.Blank(device);
    {
        QPainter p(&direct);
        for (const Shape* shape : shapes) {
            qtview::PaintShape(p, *shape, s.zoom);
        }
    }
    Layer layer;
    layer.SetShapes(shapes);
    for (const char* paint : {"the paint that fills the cache", "the paint after it"}) {
        QImage image = s.Blank(device);
        {
            QPainter p(&image);
            layer.PaintShapes(p);
        }
        const Difference d = Compare(direct, image);
        QVERIFY2(
            d.Most <= 2,
            qPrintable(
                QString("%1: %2 at %3,%4").arg(paint).arg(d.Most).arg(d.At.x()).arg(d.At.y())));
    }
}

// Among many images, a look found again, from its slot or from the map, paints the image made
// for it and is not drawn again.
void ShapeLayerTest::looksFoundAgainAmongManyPaintTheirOwnImages() {
    Scene s(LookName::Ion, 1, 1);
    s.PlaceInDevicePixels(20, 20, 30, 30);
    ShapeSprites sprites;
    const int looks = 128;
    const auto colour = [](int i) { return Rgb(i * 3 % 256, 255 - i, 64); };
    for (int i = 0; i < looks; ++i) {
        s.shape.SetFillColor(colour(i));
        s.FromSprite(sprites);
    }
    for (int i = looks - 1; i >= 0; i -= 5) {
        s.shape.SetFillColor(colour(i));
        for (int again = 0; again < 2; ++again) {
            QVERIFY2(Compare(s.Direct(), s.FromSprite(sprites)).Most <= 2,
                     qPrintable(QString("look %1").arg(i)));
        }
    }
    QCOMPARE(sprites.Drawn(), looks);
}

// The menu's gas at 1920 x 1080, and at two device pixels a pixel: particles of 36.5 to 45.6
// pixels across, at every quarter-pixel size and phase. A cache that forgot some of them would
// redraw its masks on every frame.
void ShapeLayerTest::menuGasFitsTheCacheWholly() {
    for (const double dpr : {1.0, 2.0}) {
        Scene s(LookName::Particle, 1, dpr);
        ShapeSprites sprites;
        QImage scratch = s.Blank({200, 200});
        QPainter p(&scratch);
        for (double side = 36.5 * dpr; side <= 45.6 * dpr; side += 0.25) {
            for (int phase = 0; phase < 16; ++phase) {
                s.PlaceInDevicePixels(50 + (phase % 4) * 0.25, 50 + (phase / 4) * 0.25, side, side);
                sprites.Paint(p, s.shape, s.zoom);
            }
        }
        QVERIFY2(sprites.Count() == static_cast<std::size_t>(sprites.Drawn()),
                 qPrintable(QString("dpr %1: %2 drawn, %3 kept")
                                .arg(dpr)
                                .arg(sprites.Drawn())
                                .arg(sprites.Count())));
    }
}

/// One property changed from a particle's look.
enum class Change { FillColour, BackColour, BorderColour, BorderWidth, NoBack, SolidFill, Size };

void ShapeLayerTest::looksThatDifferInOnePropertyKeepTheirOwnImages_data() {
    QTest::addColumn<int>("change");
    QTest::newRow("fill colour") << int(Change::FillColour);
    QTest::newRow("back colour") << int(Change::BackColour);
    QTest::newRow("border colour") << int(Change::BorderColour);
    QTest::newRow("border width") << int(Change::BorderWidth);
    QTest::newRow("transparent back") << int(Change::NoBack);
    QTest::newRow("solid fill") << int(Change::SolidFill);
    QTest::newRow("size") << int(Change::Size);
}

void ShapeLayerTest::looksThatDifferInOnePropertyKeepTheirOwnImages() {
    QFETCH(int, change);
    Scene s(LookName::Particle, 1, 1);
    s.shape.SetFillColor(IonFill);
    s.PlaceInDevicePixels(20.25, 20.25, 30, 30);
    ShapeSprites sprites;
    s.FromSprite(sprites);
    switch (static_cast<Change>(change)) {
    case Change::FillColour: // unused while the fill is transparent: one image serves both
        s.shape.SetFillColor(MarkBorder);
        break;
    case Change::BackColour:
        s.shape.SetBackColor(IonBorder);
        break;
    case Change::BorderColour:
        s.shape.SetBorderColor(MarkBorder);
        break;
    case Change::BorderWidth:
        s.shape.SetBorderWidth(3);
        break;
    case Change::NoBack:
        s.shape.SetBackStyle(0);
        break;
    case Change::SolidFill:
        s.shape.SetFillStyle(0);
        break;
    case Change::Size:
        s.PlaceInDevicePixels(20.25, 20.25, 29, 29);
        break;
    }
    const Difference d = Compare(s.Direct(), s.FromSprite(sprites));
    QVERIFY2(d.Most <= 2,
             qPrintable(
                 QString("channel off by %1 at (%2, %3)").arg(d.Most).arg(d.At.x()).arg(d.At.y())));
    QCOMPARE(sprites.Drawn(), static_cast<Change>(change) == Change::FillColour ? 1 : 2);
}

void ShapeLayerTest::otherShapesPaintExactlyAsDirectDrawing_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("fillStyle");
    QTest::addColumn<int>("borderStyle");
    QTest::addColumn<double>("side"); // device pixels
    QTest::addColumn<double>("rotation");
    QTest::addColumn<bool>("visible");
    QTest::newRow("hatched circle") << int(ShapeKind::Circle) << 6 << 1 << 40.3 << 0.0 << true;
    QTest::newRow("diagonal hatched oval") << int(ShapeKind::Oval) << 7 << 1 << 40.3 << 0.0 << true;
    QTest::newRow("dashed circle") << int(ShapeKind::Circle) << 0 << 2 << 40.3 << 0.0 << true;
    QTest::newRow("rectangle") << int(ShapeKind::Rectangle) << 0 << 1 << 40.3 << 0.0 << true;
    QTest::newRow("rounded square")
        << int(ShapeKind::RoundedSquare) << 0 << 1 << 40.3 << 0.0 << true;
    QTest::newRow("circle larger than a sprite")
        << int(ShapeKind::Circle) << 0 << 1 << ShapeSprites::MaxSide + 10.0 << 0.0 << true;
    QTest::newRow("circle under a rotating painter")
        << int(ShapeKind::Circle) << 0 << 1 << 40.3 << 30.0 << true;
    QTest::newRow("hidden circle") << int(ShapeKind::Circle) << 0 << 1 << 40.3 << 0.0 << false;
}

void ShapeLayerTest::otherShapesPaintExactlyAsDirectDrawing() {
    QFETCH(int, kind);
    QFETCH(int, fillStyle);
    QFETCH(int, borderStyle);
    QFETCH(double, side);
    QFETCH(double, rotation);
    QFETCH(bool, visible);
    Scene s(LookName::Ion, 1, 1);
    s.shape.SetType(static_cast<ShapeKind>(kind));
    s.shape.SetFillStyle(static_cast<std::int16_t>(fillStyle));
    s.shape.SetFillColor(ParticleColour);
    s.shape.SetBorderStyle(static_cast<std::int16_t>(borderStyle));
    s.shape.SetVisible(visible);
    s.PlaceInDevicePixels(4.6, 3.3, side, side);
    const QSize size(static_cast<int>(side) + 20, static_cast<int>(side) + 20);
    const auto paint = [&](const auto& draw) {
        QImage image = s.Blank(size);
        QPainter p(&image);
        p.translate(size.width() / 2.0, size.height() / 2.0);
        p.rotate(rotation);
        p.translate(-size.width() / 2.0, -size.height() / 2.0);
        draw(p);
        return image;
    };
    ShapeSprites sprites;
    const QImage direct = paint([&](QPainter& p) { qtview::PaintShape(p, s.shape, s.zoom); });
    const QImage viaSprites = paint([&](QPainter& p) { sprites.Paint(p, s.shape, s.zoom); });
    QCOMPARE(viaSprites, direct);
    QCOMPARE(sprites.Drawn(), 0);
}

void ShapeLayerTest::layerRedrawsCirclesAtANewZoom() {
    struct Layer : qtview::ShapeLayer {
        using ShapeLayer::PaintShapes;
    };
    // On the quarter grid at both zooms, so the layer's drawing matches up to rounding.
    Scene s(LookName::Ion, 1, 1);
    s.PlaceInDevicePixels(10.25, 10.25, 20.5, 20.5);
    Layer layer;
    layer.SetShapes({&s.shape});
    for (const double zoom : {1.0, 2.0, 1.0}) {
        layer.SetZoom(zoom);
        s.zoom = zoom;
        QImage viaLayer = s.Blank();
        {
            QPainter p(&viaLayer);
            layer.PaintShapes(p);
        }
        const Difference d = Compare(s.Direct(), viaLayer);
        QVERIFY2(d.Most <= 2, qPrintable(QString("zoom %1: channel off by %2 at (%3, %4)")
                                             .arg(zoom)
                                             .arg(d.Most)
                                             .arg(d.At.x())
                                             .arg(d.At.y())));
    }
}

// The layer remembers where each shape went; whatever changed since (the shape, the painter, the
// image's pixel ratio), a paint shows what a layer painting for the first time shows.
void ShapeLayerTest::layerPaintsEachShapeAsItIsNow() {
    struct Layer : qtview::ShapeLayer {
        using ShapeLayer::PaintShapes;
    };
    Scene s(LookName::Ion, 1, 1);
    Shape& other = s.form.Add<Shape>("shpAltra");
    Dress(other, LookName::Particle);
    s.PlaceInDevicePixels(10.25, 10.25, 20.5, 20.5);
    other.Move(600, 450, 300, 300);
    // Of the first one's look and size: the places within a pixel that one found serve it too.
    Shape& twin = s.form.Add<Shape>("shpBessona");
    Dress(twin, LookName::Ion);
    const auto placeTwin = [&](double left, double top) { // device pixels at the first steps
        twin.Move(static_cast<float>(left * 15), static_cast<float>(top * 15), 20.5f * 15,
                  20.5f * 15);
    };
    placeTwin(55.25, 40.25);
    const struct {
        const char* Name;
        std::function<void()> Change;
        QPointF Shift;
        double Dpr;
    } steps[] = {
        {"first paint", [] {}, {}, 1},
        {"nothing changed", [] {}, {}, 1},
        {"moved", [&] { s.PlaceInDevicePixels(31.5, 12.75, 20.5, 20.5); }, {}, 1},
        {"moved within a pixel", [&] { s.PlaceInDevicePixels(31.75, 13, 20.5, 20.5); }, {}, 1},
        {"moved back", [&] { s.PlaceInDevicePixels(31.5, 12.75, 20.5, 20.5); }, {}, 1},
        {"its twin moved within a pixel as the first", [&] { placeTwin(60.5, 40.75); }, {}, 1},
        {"its twin recoloured", [&] { twin.SetFillColor(MarkBorder); }, {}, 1},
        {"the recoloured twin moved to a place the first found",
         [&] { placeTwin(61.75, 41); },
         {},
         1},
        {"moved and resized", [&] { s.PlaceInDevicePixels(20.1, 24.6, 17.3, 17.3); }, {}, 1},
        {"recoloured", [&] { s.shape.SetFillColor(MarkBorder); }, {}, 1},
        {"hidden", [&] { s.shape.SetVisible(false); }, {}, 1},
        {"shown again", [&] { s.shape.SetVisible(true); }, {}, 1},
        {"painter shifted", [] {}, {3.5, 2}, 1},
        {"painter back where it was", [] {}, {}, 1},
        {"painter shifted again", [] {}, {3.5, 2}, 1},
        {"two pixels a pixel", [] {}, {}, 2},
        {"the other one resized", [&] { other.SetWidth(450); }, {}, 2},
    };
    Layer layer;
    layer.SetShapes({&s.shape, &other, &twin});
    for (const auto& step : steps) {
        step.Change();
        s.dpr = step.Dpr;
        const auto paint = [&](Layer& l) {
            QImage image = s.Blank();
            QPainter p(&image);
            p.translate(step.Shift);
            l.PaintShapes(p);
            return image;
        };
        Layer fresh;
        fresh.SetShapes({&s.shape, &other, &twin});
        QVERIFY2(paint(layer) == paint(fresh), step.Name);
    }
}

// A shape that the layer draws directly and that stands still is copied from its own pixels on
// later paints; those are exactly the pixels drawing gives, wherever it falls within a pixel.
void ShapeLayerTest::stillShapesDrawnDirectlyKeepTheirExactPixels() {
    struct Layer : qtview::ShapeLayer {
        using ShapeLayer::PaintShapes;
    };
    // Each look says what differs from the marker's: a hollow rectangle with a thin solid border.
    struct Look {
        const char* Name = "";
        ShapeKind Kind = ShapeKind::Rectangle;
        int FillStyle = 1, BackStyle = 0, BorderStyle = 1, BorderWidth = 1;
    };
    const Look looks[] = {
        {.Name = "hollow marker"},
        {.Name = "filled rectangle, thick border",
         .FillStyle = 0,
         .BackStyle = 1,
         .BorderWidth = 3},
        {.Name = "opaque square, no border",
         .Kind = ShapeKind::Square,
         .BackStyle = 1,
         .BorderStyle = 0},
        {.Name = "dashed rectangle", .BorderStyle = 2},
        {.Name = "hatched rectangle", .FillStyle = 6, .BackStyle = 1},
        {.Name = "rounded rectangle",
         .Kind = ShapeKind::RoundedRectangle,
         .FillStyle = 0,
         .BackStyle = 1,
         .BorderWidth = 2},
    };
    for (const auto& look : looks) {
        for (const double zoom : {1.0, 1.228, 1.712}) {
            for (const double dpr : {1.0, 1.5}) {
                for (const double shift : {0.0, 0.3, 0.5, 0.71}) {
                    Scene s(LookName::Ion, zoom, dpr);
                    s.shape.SetType(look.Kind);
                    s.shape.SetFillStyle(static_cast<std::int16_t>(look.FillStyle));
                    s.shape.SetFillColor(ParticleColour);
                    s.shape.SetBackStyle(static_cast<std::int16_t>(look.BackStyle));
                    s.shape.SetBorderStyle(static_cast<std::int16_t>(look.BorderStyle));
                    s.shape.SetBorderWidth(static_cast<std::int16_t>(look.BorderWidth));
                    s.PlaceInDevicePixels(7.2 + shift, 5.4 + shift / 2, 33.7, 61.3);
                    Layer layer;
                    layer.SetShapes({&s.shape});
                    layer.SetZoom(zoom);
                    for (int paint = 0; paint < 3; ++paint) {
                        QImage viaLayer = s.Blank();
                        {
                            QPainter p(&viaLayer);
                            layer.PaintShapes(p);
                        }
                        QVERIFY2(viaLayer == s.Direct(),
                                 qPrintable(QString("%1, zoom %2, ratio %3, shift %4, paint %5")
                                                .arg(look.Name)
                                                .arg(zoom)
                                                .arg(dpr)
                                                .arg(shift)
                                                .arg(paint)));
                    }
                }
            }
        }
    }
}

QTEST_MAIN(ShapeLayerTest)
#include "shape_layer_test.moc"
