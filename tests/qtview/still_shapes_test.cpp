#include "qtview/still_shapes.h"
#include "tests/fakes/fake_services.h"
#include "toolkit/form.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

#include <memory>
#include <string>
#include <vector>

using namespace velmora;
using namespace velmora::toolkit;

namespace {

/// The scene: a lattice of overlapping ions over a base with a pattern, each ion stacked
/// above the ones before it, one ion stacked below all of them and one above all of them.
class Layer : public qtview::ShapeLayer {
  public:
    using ShapeLayer::PaintShapes;
};

constexpr int Side = 12;   ///< pixels
constexpr int Pitch = 8;   ///< pixels between neighbours: they overlap
constexpr int Across = 12; ///< the lattice: ions 1 to 48
constexpr int Down = 4;
constexpr int Lowest = 0;
constexpr int Highest = Across * Down + 1;

struct Scene {
    fakes::FakeEnvironment fake;
    Form form{fake.Env, "frmProva"};
    std::vector<Shape*> ions;
    Layer layer;
    QImage base{120, 80, QImage::Format_RGB32};
    qtview::StillShapes still;

    Scene() {
        for (int i = 0; i <= Highest; ++i) {
            Shape& s = form.Add<Shape>("shpIo" + std::to_string(i));
            s.SetType(ShapeKind::Circle);
            s.SetBackStyle(1);
            s.SetFillStyle(0);
            s.SetFillColor(i % 2 == 0 ? Rgb(0, 192, 255) : Rgb(255, 64, 64));
            s.SetBorderColor(Rgb(0, 0, 128));
            ions.push_back(&s);
        }
        PlaceLattice(0);
        Place(Lowest, 2, 2);
        Place(Highest, 104, 2);
        layer.SetShapes({ions.begin(), ions.end()});
        for (int y = 0; y < base.height(); ++y) {
            for (int x = 0; x < base.width(); ++x) {
                base.setPixel(x, y, qRgb(200 + x % 40, 230 - y % 30, 180));
            }
        }
    }

    void PlaceLattice(double shift) {
        for (int i = 0; i < Across * Down; ++i) {
            Place(1 + i, 6 + (i % Across) * Pitch + shift, 26 + (i / Across) * Pitch + shift);
        }
    }
    void Place(int ion, double x, double y) {
        ions[static_cast<std::size_t>(ion)]->Move(static_cast<float>(x * 15),
                                                  static_cast<float>(y * 15), Side * 15, Side * 15);
    }

    /// What painting the base and every shape in stacking order shows.
    QImage Direct() {
        QImage image = base.copy();
        QPainter p(&image);
        layer.PaintShapes(p);
        return image;
    }
    /// What the still image and the shapes over it show, painted over the last picture.
    QImage Through(QImage& screen, const QRect& part = QRect()) {
        QPainter p(&screen);
        if (!part.isNull()) {
            p.setClipRect(part);
        }
        still.Paint(p, part, base, layer);
        return screen;
    }
    /// Paints until every shape counts as still and sits in the still image.
    void Settle(QImage& screen) {
        for (int i = 0; i < qtview::StillShapes::StillPaints + 1; ++i) {
            Through(screen);
        }
    }
};

enum class Change { MoveUnderStill, MoveOverStill, StillMoves, StillRecolours, StillHides, Crowd };

} // namespace

class StillShapesTest : public QObject {
    Q_OBJECT
  private slots:
    /// Whatever changes, the picture is the one that painting every shape over the base gives:
    /// a still shape that moves, changes colour or hides leaves no trace of its old look, and
    /// a still shape stacked above a moving one stays on top of it.
    void ShowsWhatPaintingEveryShapeShows_data() {
        QTest::addColumn<int>("change");
        QTest::newRow("an ion stacked below the lattice moves across it")
            << int(Change::MoveUnderStill);
        QTest::newRow("an ion stacked above the lattice moves across it")
            << int(Change::MoveOverStill);
        QTest::newRow("an ion of the lattice moves away") << int(Change::StillMoves);
        QTest::newRow("an ion of the lattice changes colour") << int(Change::StillRecolours);
        QTest::newRow("an ion of the lattice hides") << int(Change::StillHides);
        QTest::newRow("the lattice moves under a still ion") << int(Change::Crowd);
    }
    void ShowsWhatPaintingEveryShapeShows() {
        QFETCH(int, change);
        Scene scene;
        if (static_cast<Change>(change) == Change::Crowd) {
            // The whole lattice will move under the highest ion, which stands still over it.
            scene.Place(Highest, 40, 30);
        }
        QImage screen = scene.base.copy();
        scene.Settle(screen);
        QCOMPARE(screen, scene.Direct());
        QCOMPARE(scene.still.StillCount(), Highest + 1);
        const int rebuilt = scene.still.Rebuilds();
        for (int step = 1; step <= 3; ++step) {
            switch (static_cast<Change>(change)) {
            case Change::MoveUnderStill:
                scene.Place(Lowest, 20 + step * 9, 30 + step);
                break;
            case Change::MoveOverStill:
                scene.Place(Highest, 90 - step * 9, 32 + step);
                break;
            case Change::StillMoves:
                scene.Place(5, 40, 26 + step * 8);
                break;
            case Change::StillRecolours:
                scene.ions[6]->SetFillColor(Rgb(step * 60, 255, 0));
                break;
            case Change::StillHides:
                scene.ions[7]->SetVisible(step % 2 == 0);
                break;
            case Change::Crowd:
                scene.PlaceLattice(step);
                break;
            }
            const QImage direct = scene.Direct();
            QVERIFY2(scene.Through(screen) == direct, qPrintable(QString("step %1").arg(step)));
        }
        // The shape that changed leaves the still image once, not on every paint.
        QCOMPARE(scene.still.Rebuilds(), rebuilt + 1);
    }

    /// A repaint of one part draws there what painting everything draws, and leaves the rest.
    void RepaintsOnlyThePartAsked() {
        Scene scene;
        QImage screen = scene.base.copy();
        scene.Settle(screen);
        const QImage before = screen;
        scene.Place(Lowest, 30, 30);
        const QRect part(20, 22, 30, 24);
        scene.Through(screen, part);
        const QImage direct = scene.Direct();
        for (int y = 0; y < screen.height(); ++y) {
            for (int x = 0; x < screen.width(); ++x) {
                const QRgb expected = part.contains(x, y) ? direct.pixel(x, y) : before.pixel(x, y);
                QVERIFY2(screen.pixel(x, y) == expected,
                         qPrintable(QString("at %1,%2").arg(x).arg(y)));
            }
        }
    }

    /// A new base (the persistent image drawn again) or a list of shapes set again starts over:
    /// a shape loaded at an unloaded one's address may carry the same revision.
    void FollowsANewBaseAndANewList() {
        Scene scene;
        QImage screen = scene.base.copy();
        scene.Settle(screen);
        scene.base.fill(QColor(10, 20, 30));
        QCOMPARE(scene.Through(screen), scene.Direct());
        QCOMPARE(scene.still.StillCount(), 0);
        scene.Settle(screen);
        scene.layer.SetShapes({scene.ions.begin(), scene.ions.end()});
        QCOMPARE(scene.Through(screen), scene.Direct());
        QCOMPARE(scene.still.StillCount(), 0);
        scene.layer.SetShapes({scene.ions.begin(), scene.ions.begin() + 3});
        QCOMPARE(scene.Through(screen), scene.Direct());
    }
};

QTEST_MAIN(StillShapesTest)
#include "still_shapes_test.moc"
