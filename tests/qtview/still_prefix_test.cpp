#include "qtview/form_window.h"
#include "qtview/picture_box_widget.h"
#include "tests/fakes/fake_services.h"
#include "tests/qtview/painted_box.h"
#include "toolkit/control_array.h"
#include "toolkit/form.h"

#include <QImage>
#include <QtTest>

#include <memory>

using namespace velmora;
using namespace velmora::toolkit;

namespace {

constexpr int Crystal = 40; ///< circles loaded first, standing still
constexpr int Moving = 12;  ///< circles loaded after them, moving on every frame

/// A scene as the simulation lays it: a picture box with a drawn image, the crystal's circles at
/// the back of the stack in rows that touch, then the circles that move in front of them.
struct Scene {
    fakes::FakeEnvironment fake;
    Form form{fake.Env, "frmEscena"};
    PictureBox& box = form.Add<PictureBox>("Caja");
    ControlArray<Shape> circles{form, "Cercle", &box};
    int frame = 0;

    Scene() {
        form.SetDesignSize(4500, 4500);
        box.Move(150, 150, 4200, 4200);
        box.SetBackColor(Rgb(192, 255, 255));
        box.Cls();
        box.Line(0, 3600, 4200, 3600, Rgb(0, 0, 128));
        for (int i = 0; i < Crystal + Moving; ++i) {
            if (i > 0) {
                circles.Load(i);
            }
            Shape& c = circles[i];
            c.SetType(ShapeKind::Circle);
            c.SetBackStyle(1);
            c.SetFillStyle(0);
            c.SetFillColor(i % 2 == 0 ? Rgb(0, 0, 64) : Rgb(255, 96, 96));
            c.SetBorderColor(Rgb(0, 0, 255));
            c.SetVisible(true);
            if (i < Crystal) {
                c.Move(300 + (i % 10) * 240, 3000 + (i / 10) * 150, 250, 250);
            }
        }
        Step();
    }
    /// The moving circles take a step, some of them over the crystal.
    void Step() {
        ++frame;
        for (int i = Crystal; i < Crystal + Moving; ++i) {
            const int k = i - Crystal;
            circles[i].Move(static_cast<float>(200 + (k * 317 + frame * 97) % 3000),
                            static_cast<float>(2400 + (k * 211 + frame * 53) % 900), 250, 250);
        }
    }
};

} // namespace

class StillPrefixTest : public QObject {
    Q_OBJECT
  private slots:
    void framesMatchAFreshlyPaintedBox();
};

// The box keeps the crystal drawn over its image while the dissolved circles move in front;
// frame after frame, when a crystal circle changes, when the image is drawn on, and when nothing
// moves any more, it shows exactly what a box painting everything for the first time shows.
void StillPrefixTest::framesMatchAFreshlyPaintedBox() {
    Scene s;
    qtview::FormWindow window(s.form);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* box = qobject_cast<qtview::PictureBoxWidget*>(window.WidgetFor(s.box));
    QVERIFY(box != nullptr);
    const auto fresh = [&] { return support::FreshBox(*box, s.box); };
    const QRegion part(QRect(QPoint(0, box->height() / 2), box->size() / 2));
    const auto frames = [&](int count, const char* when) {
        for (int i = 0; i < count; ++i) {
            s.Step();
            window.Sync();
            QVERIFY2(support::Painted(*box) == support::Painted(*fresh()), when);
            QVERIFY2(support::Painted(*box, part) == support::Painted(*fresh(), part), when);
        }
    };
    frames(30, "while circles move in front of the crystal");
    QVERIFY(box->Still().Rebuilds() >= 1);
    QVERIFY(!box->Still().Image().isNull());

    s.circles[7].SetFillColor(Rgb(255, 255, 0));
    frames(1, "a crystal circle recoloured");
    s.circles[3].SetVisible(false);
    frames(25, "a crystal circle hidden, then standing still again");
    const int rebuilds = box->Still().Rebuilds();
    QVERIFY(rebuilds >= 2);

    s.box.Line(0, 3000, 4200, 3300, Rgb(200, 0, 0));
    frames(25, "a line drawn into the image");
    QVERIFY(box->Still().Rebuilds() > rebuilds);

    // Nothing moves: the box keeps no second image.
    for (int i = 0; i < 2 * qtview::StillPrefix::StillPaints; ++i) {
        QCOMPARE(support::Painted(*box), support::Painted(*fresh()));
    }
    QVERIFY(box->Still().Image().isNull());
}

QTEST_MAIN(StillPrefixTest)
#include "still_prefix_test.moc"
