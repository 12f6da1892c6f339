#include "qtview/banded_paint.h"
#include "qtview/view_style.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOptionFrame>
#include <QStyleOptionSlider>
#include <QThread>
#include <QThreadPool>
#include <QtTest>

#include <functional>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

using velmora::qtview::BandRows;
using velmora::qtview::PaintInBands;
using velmora::qtview::ViewStyle;

namespace {

/// Threads of this process.
int Threads() {
    return static_cast<int>(QDir(QStringLiteral("/proc/self/task"))
                                .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
                                .size());
}

/// Threads of this process once the global pool's have ended. The pool keeps a thread it
/// starts for half a minute, so a paint that hands work to it leaves Threads() above this.
int ThreadsWithoutPool() {
    QThreadPool::globalInstance()->waitForDone();
    int n = Threads();
    for (int i = 0; i < 50; ++i) {
        QThread::msleep(20);
        const int now = Threads();
        if (now == n) {
            break;
        }
        n = now;
    }
    return n;
}

/// What `paint` draws at (3, 3) of an image a little larger than `size`, on a ground; clipped
/// to `size`, as a widget's own paint is, unless told otherwise.
QImage Painted(QSize size, double dpr, QColor ground, const std::function<void(QPainter&)>& paint,
               bool clipped = true) {
    QImage image((size + QSize(6, 6)) * dpr, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(ground);
    QPainter p(&image);
    p.translate(3, 3);
    if (clipped) {
        p.setClipRect(QRect(QPoint(), size));
    }
    paint(p);
    return image;
}

/// A scroll bar whose option the test can take and change, as its own paint does.
struct OpenScrollBar : QScrollBar {
    OpenScrollBar() : QScrollBar(Qt::Vertical) {
        setRange(200, 1000);
        setValue(700);
        resize(22, 330);
    }
    QStyleOptionSlider Option() const {
        QStyleOptionSlider o;
        initStyleOption(&o);
        o.subControls = QStyle::SC_All;
        return o;
    }
};

/// A line edit whose panel option the test can take, as its own paint does.
struct OpenLineEdit : QLineEdit {
    OpenLineEdit() {
        setText(QStringLiteral("1436"));
        resize(91, 32);
    }
    QStyleOptionFrame Option() const {
        QStyleOptionFrame o;
        initStyleOption(&o);
        return o;
    }
};

/// A ground of many colours, `size` pixels at `dpr`, so that a blend on the wrong ground shows.
QImage Ground(QSize size, double dpr, int shift) {
    QImage image(size * dpr, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            image.setPixel(x, y,
                           qRgb((x * 37 + y * 11 + shift) % 256, (x * 5 + y * 53) % 256,
                                255 - (x + shift) % 256));
        }
    }
    image.setDevicePixelRatio(dpr);
    return image;
}

/// A line edit's panel as `style` paints it on the ground of that shift, at (3, 3).
QImage PanelOn(const QStyle& style, const QStyleOptionFrame& o, const QLineEdit& edit, double dpr,
               int ground) {
    QImage image = Ground(edit.size() + QSize(6, 6), dpr, ground);
    QPainter p(&image);
    p.translate(3, 3);
    p.setClipRect(QRect(QPoint(), edit.size()));
    style.drawPrimitive(QStyle::PE_PanelLineEdit, &o, &p, &edit);
    return image;
}

/// The looks of a scroll bar in the order they are painted: the first again, a changed one, a
/// look seen before. `picture` says whether the paint makes a picture.
struct Look {
    const char* Name;
    std::function<void(QStyleOptionSlider&)> Change;
    bool Picture;
};

/// The style that the programs' style stands over, alone and under ViewStyle.
struct Styles {
    const std::unique_ptr<QStyle> Plain{QStyleFactory::create(QStringLiteral("Fusion"))};
    ViewStyle View{QStyleFactory::create(QStringLiteral("Fusion"))};
};

/// The rows of a test run at one and at two device pixels a pixel.
void AddScales() {
    QTest::addColumn<double>("dpr");
    QTest::newRow("one device pixel a pixel") << 1.0;
    QTest::newRow("two device pixels a pixel") << 2.0;
}

} // namespace

class ViewStyleTest : public QObject {
    Q_OBJECT
  private slots:
    // First: a test before it may load the plugins by drawing with the style alone.
    void picturesOfTheStyleLoadNoImagePlugin();
    void scrollBarsPaintFromPicturesAsTheStyleWould_data();
    void scrollBarsPaintFromPicturesAsTheStyleWould();
    void scrollBarsACopyCouldNotMatchAreDrawnByTheStyle();
    void lineEditPanelsPaintFromPicturesOfTheirGroundAsTheStyleWould_data();
    void lineEditPanelsPaintFromPicturesOfTheirGroundAsTheStyleWould();
    void groupBoxesPaintInBandsAsTheStyleWould_data();
    void groupBoxesPaintInBandsAsTheStyleWould();
    void bandsCoverEveryRowOnceWhateverTheDrawingReaches_data();
    void bandsCoverEveryRowOnceWhateverTheDrawingReaches();
};

void ViewStyleTest::picturesOfTheStyleLoadNoImagePlugin() {
    const auto pluginsLoaded = [] {
        QFile maps(QStringLiteral("/proc/self/maps"));
        return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/imageformats/");
    };
    QVERIFY(!pluginsLoaded());
    Styles styles;
    // A menu bar asks for its extension button's icon as it is built, and shows the button
    // only when its menus do not fit; a group box's frame is a picture of the style's.
    const QIcon deferred =
        styles.View.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, nullptr, nullptr);
    QVERIFY(!deferred.isNull());
    QGroupBox box(QStringLiteral("Solubilitat a  20 ºC"));
    box.setStyle(&styles.View);
    box.resize(412, 205);
    (void)Painted(box.size(), 1.0, Qt::white,
                  [&](QPainter& p) { box.render(&p, QPoint(), QRegion(), {}); });
    box.setStyle(nullptr);
    QVERIFY(!pluginsLoaded());
    // Once drawn, the icon is the style's own.
    const QIcon own =
        styles.Plain->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, nullptr, nullptr);
    QCOMPARE(deferred.actualSize(QSize(16, 16)), own.actualSize(QSize(16, 16)));
    QCOMPARE(deferred.pixmap(QSize(16, 16)).toImage(), own.pixmap(QSize(16, 16)).toImage());
}

void ViewStyleTest::scrollBarsPaintFromPicturesAsTheStyleWould_data() {
    AddScales();
}

void ViewStyleTest::scrollBarsPaintFromPicturesAsTheStyleWould() {
    QFETCH(double, dpr);
    Styles styles;
    OpenScrollBar bar;
    const Look looks[] = {
        {"first look", [](QStyleOptionSlider&) {}, true},
        {"the same again", [](QStyleOptionSlider&) {}, false},
        {"the arrow below under the mouse",
         [](QStyleOptionSlider& o) {
             o.state |= QStyle::State_MouseOver;
             o.activeSubControls = QStyle::SC_ScrollBarAddLine;
         },
         true},
        {"the handle pressed",
         [](QStyleOptionSlider& o) {
             o.state |= QStyle::State_Sunken;
             o.activeSubControls = QStyle::SC_ScrollBarSlider;
         },
         true},
        {"moved", [](QStyleOptionSlider& o) { o.sliderPosition = o.sliderValue = 250; }, true},
        {"disabled", [](QStyleOptionSlider& o) { o.state &= ~QStyle::State_Enabled; }, true},
        {"moved back: the picture of a look left is gone", [](QStyleOptionSlider&) {}, true},
    };
    const QColor grounds[] = {QColor(0, 200, 255), QColor(40, 0, 0)};
    const auto draw = [&](const QStyle& s, const QStyleOptionSlider& o, QColor ground) {
        return Painted(bar.size(), dpr, ground, [&](QPainter& p) {
            s.drawComplexControl(QStyle::CC_ScrollBar, &o, &p, &bar);
        });
    };
    std::vector<QStyleOptionSlider> options;
    std::vector<QImage> copied;
    const int before = ThreadsWithoutPool();
    int made = 0;
    for (const Look& look : looks) {
        options.push_back(bar.Option());
        look.Change(options.back());
        for (const QColor ground : grounds) {
            copied.push_back(draw(styles.View, options.back(), ground));
        }
        made += look.Picture ? 1 : 0;
        QVERIFY2(styles.View.PicturesMade() == made, look.Name);
    }
    QCOMPARE(styles.View.Copies(), static_cast<int>(copied.size()));
    // Neither the pictures' drawing nor their copies handed anything to Qt's pool (the style
    // alone does, below).
    QCOMPARE(Threads(), before);
    for (std::size_t i = 0; i < copied.size(); ++i) {
        QVERIFY2(copied[i] == draw(*styles.Plain, options[i / 2], grounds[i % 2]),
                 looks[i / 2].Name);
    }
}

void ViewStyleTest::scrollBarsACopyCouldNotMatchAreDrawnByTheStyle() {
    Styles styles;
    OpenScrollBar bar;
    // The handle alone leaves the ground around it showing: its picture is not opaque. Whole,
    // but painted without a clip, the style's shadow reaches past the rectangle.
    QStyleOptionSlider handle = bar.Option();
    handle.subControls = QStyle::SC_ScrollBarSlider;
    const QStyleOptionSlider whole = bar.Option();
    for (const auto& paint : {std::pair{handle, true}, std::pair{whole, false}}) {
        const QStyleOptionSlider& o = paint.first;
        const bool clipped = paint.second;
        for (const QColor ground : {QColor(0, 200, 255), QColor(40, 0, 0)}) {
            const auto draw = [&](const QStyle& s) {
                return Painted(
                    bar.size(), 1, ground,
                    [&](QPainter& p) { s.drawComplexControl(QStyle::CC_ScrollBar, &o, &p, &bar); },
                    clipped);
            };
            QCOMPARE(draw(styles.View), draw(*styles.Plain));
        }
    }
    QCOMPARE(styles.View.Copies(), 0);
}

void ViewStyleTest::lineEditPanelsPaintFromPicturesOfTheirGroundAsTheStyleWould_data() {
    AddScales();
}

void ViewStyleTest::lineEditPanelsPaintFromPicturesOfTheirGroundAsTheStyleWould() {
    QFETCH(double, dpr);
    Styles styles;
    OpenLineEdit edit;
    struct Paint {
        const char* Name;
        int Ground; ///< which ground, by the shift of its colours
        std::function<void(QStyleOptionFrame&)> Change;
        bool Picture;
    };
    const Paint paints[] = {
        {"first look", 0, [](QStyleOptionFrame&) {}, true},
        {"the same again", 0, [](QStyleOptionFrame&) {}, false},
        {"on another ground", 9, [](QStyleOptionFrame&) {}, true},
        {"with the focus", 9, [](QStyleOptionFrame& o) { o.state |= QStyle::State_HasFocus; },
         true},
        {"disabled", 9, [](QStyleOptionFrame& o) { o.state &= ~QStyle::State_Enabled; }, true},
        {"read only", 9, [](QStyleOptionFrame& o) { o.state |= QStyle::State_ReadOnly; }, true},
    };
    int made = 0;
    for (const Paint& paint : paints) {
        QStyleOptionFrame o = edit.Option();
        paint.Change(o);
        QVERIFY2(PanelOn(styles.View, o, edit, dpr, paint.Ground) ==
                     PanelOn(*styles.Plain, o, edit, dpr, paint.Ground),
                 paint.Name);
        made += paint.Picture ? 1 : 0;
        QVERIFY2(styles.View.PicturesMade() == made, paint.Name);
    }
    QCOMPARE(styles.View.Copies(), static_cast<int>(std::size(paints)));
    // Another line edit of the same size, in the look the first shows on the same ground,
    // shares its picture.
    OpenLineEdit other;
    QStyleOptionFrame o = other.Option();
    o.state |= QStyle::State_ReadOnly;
    QVERIFY(PanelOn(styles.View, o, other, dpr, 9) == PanelOn(*styles.Plain, o, other, dpr, 9));
    QCOMPARE(styles.View.PicturesMade(), made);
    QCOMPARE(styles.View.PicturesHeld(), 1);
    // A picture goes with the last widget that shows it.
    {
        OpenLineEdit third;
        PanelOn(styles.View, third.Option(), third, dpr, 0);
        QCOMPARE(styles.View.PicturesHeld(), 2);
    }
    QCOMPARE(styles.View.PicturesHeld(), 1);
}

void ViewStyleTest::groupBoxesPaintInBandsAsTheStyleWould_data() {
    AddScales();
}

void ViewStyleTest::groupBoxesPaintInBandsAsTheStyleWould() {
    QFETCH(double, dpr);
    Styles styles;
    // The frame starts below the title, below the check box, or near the top without either.
    struct Kind {
        const char* Name;
        QString Title;
        bool Checkable;
    };
    const Kind kinds[] = {{"titled", QStringLiteral("Solubilitat a  20 ºC"), false},
                          {"untitled", QString(), false},
                          {"checkable, untitled", QString(), true}};
    for (const Kind& kind : kinds) {
        QGroupBox box(kind.Title);
        box.setCheckable(kind.Checkable);
        box.resize(412, 205);
        const auto render = [&](QStyle* s) {
            box.setStyle(s);
            return Painted(box.size(), dpr, QColor(0, 200, 255),
                           [&](QPainter& p) { box.render(&p, QPoint(), QRegion(), {}); });
        };
        const int before = ThreadsWithoutPool();
        const QImage inBands = render(&styles.View);
        QCOMPARE(Threads(), before);
        const QImage whole = render(styles.Plain.get());
        box.setStyle(nullptr);
        QVERIFY2(inBands == whole, kind.Name);
    }
}

void ViewStyleTest::bandsCoverEveryRowOnceWhateverTheDrawingReaches_data() {
    QTest::addColumn<QRectF>("area");
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("bands");
    QTest::newRow("no taller than a band: drawn once") << QRectF(2, 5, 10, BandRows) << 1.0 << 1;
    QTest::newRow("a row more: two bands") << QRectF(2, 5, 10, BandRows + 1) << 1.0 << 2;
    QTest::newRow("starting inside a row") << QRectF(2, 5.5, 10, 150) << 1.0 << 3;
    QTest::newRow("scaled: bands of device rows") << QRectF(1, 3, 10, 70) << 2.0 << 3;
}

void ViewStyleTest::bandsCoverEveryRowOnceWhateverTheDrawingReaches() {
    QFETCH(QRectF, area);
    QFETCH(double, scale);
    QFETCH(int, bands);
    // Each band adds one to the rows it lets through: every row must come out at one, the rows
    // outside the area included, since a drawing may reach past its area.
    QImage counts(40, 400, QImage::Format_Grayscale8);
    counts.fill(0);
    QPainter p(&counts);
    p.scale(scale, scale);
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    int calls = 0;
    PaintInBands(p, area, [&] {
        ++calls;
        p.fillRect(QRectF(-5, -5, 100, 1000), QColor(1, 1, 1));
    });
    p.end();
    QCOMPARE(calls, bands);
    for (int y = 0; y < counts.height(); ++y) {
        QCOMPARE(counts.constScanLine(y)[7], uchar(1));
    }
}

QTEST_MAIN(ViewStyleTest)
#include "view_style_test.moc"
