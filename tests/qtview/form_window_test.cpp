/*
 * Drives real windows built from form models and checks both directions: what the model says has
 * to appear in widgets and rendered pixels, and what the user does has to reach the model's
 * handlers. Helpers bring a window to an exact zoom before pixels are probed. Changes a test makes
 * to the model directly reach the widgets after Sync, while changes made in an event handler or
 * through Dispatch have to appear without that call. The model counts in twips and the widgets in
 * pixels, 15 twips to a pixel at zoom 1.
 */
#include "qtview/form_window.h"
#include "qtview/picture_box_widget.h"
#include "qtview/qt_mapping.h"
#include "qtview/qt_services.h"
#include "qtview/window_functions.h"
#include "tests/fakes/fake_services.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QtTest>

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

using namespace velmora;
using namespace velmora::toolkit;
using qtview::FormWindow;

namespace {

// The colours differ clearly from one another, so a single probed pixel tells which layer was
// painted last at that point.
constexpr Colour BoxBack = Rgb(255, 255, 200);
constexpr Colour LineColour = Rgb(255, 0, 0);
constexpr Colour BackCircleFill = Rgb(0, 0, 255);
constexpr Colour FrontCircleFill = Rgb(0, 160, 0);
constexpr Colour MarkFill = Rgb(200, 0, 200);

/// One MouseDown call: the button, the Shift state and the point in twips.
struct MouseCall {
    int Button = 0, Shift = 0;
    float X = 0, Y = 0;
    // The floats are compared exactly. The tests press at points that convert to whole twips, so
    // no tolerance is needed.
    bool operator==(const MouseCall&) const = default;
};

/// How QCOMPARE prints a call that differs.
char* toString(const MouseCall& c) {
    // QCOMPARE finds this overload through the argument's type and frees the returned string
    // itself, so it has to come from QTest::toString and not from a local buffer.
    return QTest::toString(QString("button %1, shift %2 at %3, %4 twips")
                               .arg(c.Button)
                               .arg(c.Shift)
                               .arg(c.X)
                               .arg(c.Y));
}

/// A form of 6000 x 4500 twips (400 x 300 pixels at zoom 1) with one control of each kind.
struct Sample {
    // Members are initialised in the order they are declared, and that order matters here: the
    // form takes its environment from this member, and a container has to exist before a control
    // is placed in it, as the frame is before its label.
    fakes::FakeEnvironment fake;
    Form form{fake.Env, "frmMostra"};
    Label& title = form.Add<Label>("lblTitol");
    TextBox& value = form.Add<TextBox>("txtValor");
    Frame& group = form.Add<Frame>("fraGrup");
    Label& inner = form.Add<Label>("lblDins", &group);
    ScrollBar& scroll = form.Add<ScrollBar>("VScrollTemp");
    PictureBox& box = form.Add<PictureBox>("Caixa");
    // The shape added later lies in front. The front circle therefore covers this one where they
    // overlap, until a test restacks them.
    Shape& backCircle = form.Add<Shape>("shpDarrere", &box);
    Shape& frontCircle = form.Add<Shape>("shpDavant", &box);
    // Element 0 exists from the start and can be used at once. Further elements have to be loaded
    // first.
    ControlArray<Shape> marks{form, "shpMarca", &box};
    Button& button = form.Add<Button>("cmdCanvia");
    MenuItem& file = form.AddMenu("mnuArxiu", "&Arxiu");
    MenuItem& marked = file.Add("ArxiuMarca", "&Marcar");
    MenuItem& faster = file.Add("ArxiuMes", "&Augmentar");
    MenuItem& off = file.Add("ArxiuOff", "Desactivat");
    MenuItem& help = form.AddMenu("mnuAjuda", "A&juda");

    int changes = 0;
    int chosen = 0;
    std::vector<MouseCall> boxDowns, innerDowns, groupDowns;

    Sample() {
        form.SetCaption("Mostra");
        form.SetBackColor(Rgb(220, 255, 255));
        form.SetDesignSize(6000, 4500);
        title.Move(150, 150, 1500, 300);
        title.SetCaption("Títol");
        value.Move(1800, 150, 1200, 300);
        // The leading space is deliberate: it has to survive the way into the line edit.
        value.SetText(" 1.5");
        value.SetTextAlign(Alignment::Right);
        group.Move(150, 600, 2400, 1500);
        group.SetCaption("Grup");
        // Relative to the frame, not to the form. 150 and 450 twips become 10 and 30 pixels inside
        // the frame's widget.
        inner.Move(150, 450, 1200, 300);
        inner.SetCaption("Dins");
        scroll.Move(3150, 150, 300, 2250);
        scroll.SetMax(100);
        scroll.SetValue(10);
        // Attached after the value is set, so setting up does not count as a change and the
        // counter starts at 0.
        scroll.Change = [this] { ++changes; };
        box.Move(3600, 150, 2250, 2250);
        box.SetBackColor(BoxBack);
        box.Cls();
        // 1800 twips are 120 pixels at zoom 1, so the line crosses the whole 150 pixel width at y
        // 120, below both circles.
        box.Line(0, 1800, 2250, 1800, LineColour);
        // Two circles that overlap; the front one's box is wider than tall.
        SetUpCircle(backCircle, 300, 300, 600, 600, BackCircleFill);
        // The box spans pixels 30 to 110 across and 20 to 60 down. The circle takes the shorter
        // side as its diameter and sits in the middle, so it covers about 50 to 90 across, and x
        // 100 is inside the box but outside the circle.
        SetUpCircle(frontCircle, 450, 300, 1200, 600, FrontCircleFill);
        // Hidden, it leaves no mark on the picture but still counts among the box's shapes. Its
        // fill is what a loaded element starts with.
        marks[0].SetVisible(false);
        marks[0].SetFillStyle(0);
        marks[0].SetFillColor(MarkFill);
        button.Move(150, 3600, 1500, 450);
        button.SetCaption("Canvia");
        marked.SetCheckable(true);
        marked.SetChecked(true);
        faster.SetShortcut(Shortcut::Ctrl('A'));
        off.SetEnabled(false);
        file.Click = [] {};
        marked.Click = [this] { ++chosen; };
        faster.Click = [this] { ++chosen; };
        // The handlers record the calls instead of checking them, so a test can see both the
        // values and how many calls there were.
        box.MouseDown = [this](int b, int s, float x, float y) {
            boxDowns.push_back({b, s, x, y});
        };
        inner.MouseDown = [this](int b, int s, float x, float y) {
            innerDowns.push_back({b, s, x, y});
        };
        group.MouseDown = [this](int b, int s, float x, float y) {
            groupDowns.push_back({b, s, x, y});
        };
    }

    // The back colour and the fill colour are the same, so a probe inside the circle does not
    // depend on which of the two is painted. The black border keeps probes away from the very
    // edge.
    static void SetUpCircle(Shape& s, float l, float t, float w, float h, Colour fill) {
        s.SetType(ShapeKind::Circle);
        s.SetBackStyle(1);
        s.SetBackColor(fill);
        s.SetFillStyle(0);
        s.SetFillColor(fill);
        s.SetBorderStyle(1);
        s.SetBorderColor(Rgb(0, 0, 0));
        s.Move(l, t, w, h);
    }
};

/// Shows the window with a client area of the design size times `zoom`.
bool ShowAtZoom(FormWindow& window, double zoom) {
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        return false;
    }
    const QSize client(qRound(400 * zoom), qRound(300 * zoom));
    // The height that the menu bar takes from the window. It is measured after the window is
    // exposed and added below, because resize sets the size of the whole window while the zoom
    // depends on the canvas.
    const int chrome = window.height() - window.Canvas()->height();
    window.resize(client.width(), client.height() + chrome);
    // The window system may apply a new size late or refuse it. Waiting for the exact size, and
    // giving up with a warning, keeps such a case from looking like a drawing error.
    if (!QTest::qWaitFor([&] { return window.Canvas()->size() == client; })) {
        qWarning() << "client area" << window.Canvas()->size() << "instead of" << client;
        return false;
    }
    // Exact equality is meant. At zoom 1.8 the canvas is 720 x 540, and both sides give 1.8 again
    // when divided by 400 and 300.
    return window.Zoom() == zoom;
}

/// Shows the window at zoom 1 and waits until it has the keyboard focus.
bool ShowActive(FormWindow& window) {
    if (!ShowAtZoom(window, 1.0)) {
        return false;
    }
    window.activateWindow();
    // Key presses sent by a test reach shortcuts and the focus chain reliably once the window is
    // active, and activation is not immediate.
    return QTest::qWaitForWindowActive(&window);
}

QColor AsQColor(toolkit::Colour c) {
    return QColor(RedOf(c), GreenOf(c), BlueOf(c));
}

/// A "zoom" column with one row per zoom, named "zoom 1.5".
void AddZoomRows(std::initializer_list<double> zooms) {
    QTest::addColumn<double>("zoom");
    for (const double zoom : zooms) {
        QTest::addRow("zoom %g", zoom) << zoom;
    }
}

} // namespace

// The tests share no state: each builds its own form first and the window after it, so the window
// is destroyed before the model it refers to. A slot ending in _data supplies the rows for the
// slot of the same name.
class FormWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void widgetsSitWhereTheModelSays_data();
    void widgetsSitWhereTheModelSays();
    void windowShowsTheFormsCaptionAndBackColour();
    void menuBarMirrorsTheModel();
    void choosingAMenuEntryKeepsTheModelsCheckMark_data();
    void choosingAMenuEntryKeepsTheModelsCheckMark();
    void shortcutChoosesTheEntry();
    void userScrollRunsChangeOnceAndModelValueMovesTheBar();
    void scrollBarWithMinAboveMaxRunsUpsideDown();
    void renderedPictureBoxShowsImageAndShapes_data();
    void renderedPictureBoxShowsImageAndShapes();
    void restackingRepaintsInTheNewOrder();
    void mouseReachesTheControlUnderItInTwips_data();
    void mouseReachesTheControlUnderItInTwips();
    void eventResyncsTheControlsItChanged();
    void hiddenLabelIsMeasuredOnceItShows_data();
    void hiddenLabelIsMeasuredOnceItShows();
    void loadedAndUnloadedElementsAppearAndDisappear();
    void repaintingWhatChangedLeavesNoStalePicture_data();
    void repaintingWhatChangedLeavesNoStalePicture();
    void glyphFontCaptionDrawsOneSquarePerLetter_data();
    void glyphFontCaptionDrawsOneSquarePerLetter();
    void pictureFilesDrawFromTheTopLeftAtTheZoom_data();
    void pictureFilesDrawFromTheTopLeftAtTheZoom();
    void designExtentCoversControlsPlacedBeyondIt_data();
    void designExtentCoversControlsPlacedBeyondIt();
    void textBoxesNeverTakeTheFocus();
    void labelTextSitsWhereItsAlignmentSays_data();
    void labelTextSitsWhereItsAlignmentSays();
    void windowManagerOffersWhatTheFormAllows_data();
    void windowManagerOffersWhatTheFormAllows();
};

void FormWindowTest::widgetsSitWhereTheModelSays_data() {
    AddZoomRows({1.0, 2.0, 1.5});
}

void FormWindowTest::widgetsSitWhereTheModelSays() {
    QFETCH(double, zoom);
    Sample s;
    FormWindow window(s.form);
    QVERIFY(ShowAtZoom(window, zoom));
    struct Placed {
        const Control& Model;
        QRect AtZoom1; // pixels, in the container
    };
    // The pixel values are the sample's twips divided by 15: the group at 150, 600 with size 2400
    // x 1500 becomes 10, 40 and 160 x 100.
    const Placed placed[] = {
        {s.title, {10, 10, 100, 20}},   {s.value, {120, 10, 80, 20}},
        {s.group, {10, 40, 160, 100}},  {s.inner, {10, 30, 80, 20}},
        {s.scroll, {210, 10, 20, 150}}, {s.box, {240, 10, 150, 150}},
        {s.button, {10, 240, 100, 30}},
    };
    for (const Placed& p : placed) {
        QWidget* w = window.WidgetFor(p.Model);
        QVERIFY2(w != nullptr, p.Model.Name().c_str());
        const QRect& r = p.AtZoom1;
        // A widget's geometry is relative to its parent widget. The label in the frame therefore
        // matches its container coordinates when the frame's widget is its parent, which is
        // checked after the loop.
        QCOMPARE(w->geometry(), QRect(qRound(r.x() * zoom), qRound(r.y() * zoom),
                                      qRound(r.width() * zoom), qRound(r.height() * zoom)));
    }
    QCOMPARE(window.WidgetFor(s.inner)->parentWidget(), window.WidgetFor(s.group));
    QCOMPARE(qobject_cast<QGroupBox*>(window.WidgetFor(s.group))->title(), QString("Grup"));
    QCOMPARE(qobject_cast<QLabel*>(window.WidgetFor(s.title))->text(), QString("Títol"));
    auto* edit = qobject_cast<QLineEdit*>(window.WidgetFor(s.value));
    QCOMPARE(edit->text(), QString(" 1.5"));
    QVERIFY(edit->alignment() & Qt::AlignRight);
    const QFont font = window.WidgetFor(s.title)->font();
    // The size is cut to a whole pixel, not rounded: at zoom 1.5 the 16.5 pixels become 16.
    QCOMPARE(font.pixelSize(), int(11 * zoom)); // 8.25 points: 11 pixels at zoom 1
    // QFontInfo reports the face that was really found, so this font has to be installed where the
    // test runs.
    QCOMPARE(QFontInfo(font).family(), QString("Liberation Sans"));
}

void FormWindowTest::windowShowsTheFormsCaptionAndBackColour() {
    Sample s;
    FormWindow window(s.form);
    QVERIFY(ShowAtZoom(window, 1.0));
    QCOMPARE(window.windowTitle(), QString("Mostra"));
    const QImage canvas = qtview::RenderToImage(*window.Canvas());
    // A point 5 pixels from the bottom right corner of the 400 x 300 canvas, clear of the
    // controls.
    QCOMPARE(canvas.pixelColor(395, 295), AsQColor(Rgb(220, 255, 255)));
    s.form.SetBackColor(Rgb(10, 20, 30));
    s.form.SetCaption("Nova");
    window.Sync();
    QCOMPARE(window.windowTitle(), QString("Nova"));
    // Taking over a new caption and colour must not hide a window that is already showing.
    QVERIFY(window.isVisible());
    QCOMPARE(qtview::RenderToImage(*window.Canvas()).pixelColor(395, 295),
             AsQColor(Rgb(10, 20, 30)));
}

void FormWindowTest::menuBarMirrorsTheModel() {
    Sample s;
    FormWindow window(s.form);
    auto* bar = qobject_cast<QMenuBar*>(window.menuWidget());
    QVERIFY(bar != nullptr);
    const QList<QAction*> top = bar->actions();
    QCOMPARE(top.size(), 2);
    QCOMPARE(top[0]->text(), QString("&Arxiu"));
    QVERIFY(top[0]->menu() != nullptr);
    QCOMPARE(top[1]->text(), QString("A&juda"));
    QVERIFY(top[1]->menu() == nullptr); // an entry without children is a command on the bar

    QAction* marked = window.ActionFor(s.marked);
    QAction* faster = window.ActionFor(s.faster);
    QAction* off = window.ActionFor(s.off);
    // The submenu lists its entries in the order the model added them.
    QCOMPARE(window.MenuFor(s.file)->actions(), (QList<QAction*>{marked, faster, off}));
    QVERIFY(marked->isCheckable() && marked->isChecked());
    // Entries whose check mark the program does not use are plain commands, without a box.
    QVERIFY(!faster->isCheckable() && !off->isCheckable());
    QVERIFY(!window.ActionFor(s.help)->isCheckable());
    QCOMPARE(faster->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_A));
    QVERIFY(!off->isEnabled());

    s.marked.SetChecked(false);
    s.off.SetEnabled(true);
    s.faster.SetVisible(false);
    s.help.SetCaption("&Ajuda");
    // The action pointers fetched above are used again after this call, so Sync has to update the
    // existing actions and not replace them.
    window.Sync();
    QVERIFY(!marked->isChecked());
    QVERIFY(off->isEnabled());
    // A command that starts using its check mark gains the box, checked as the model says.
    s.off.SetCheckable(true);
    s.off.SetChecked(true);
    window.Sync();
    QVERIFY(off->isCheckable() && off->isChecked());
    QVERIFY(!faster->isVisible());
    QCOMPARE(window.ActionFor(s.help)->text(), QString("&Ajuda"));

    // An entry that gains children becomes a submenu.
    s.help.Add("AjudaSobre", "Sobre");
    window.Sync();
    QVERIFY(window.MenuFor(s.help) != nullptr);
    QCOMPARE(window.MenuFor(s.help)->actions().size(), 1);
}

void FormWindowTest::choosingAMenuEntryKeepsTheModelsCheckMark_data() {
    QTest::addColumn<bool>("handlerToggles");
    QTest::addColumn<bool>("checkedAfter");
    QTest::newRow("handler leaves the mark") << false << true;
    QTest::newRow("handler removes the mark") << true << false;
}

void FormWindowTest::choosingAMenuEntryKeepsTheModelsCheckMark() {
    QFETCH(bool, handlerToggles);
    QFETCH(bool, checkedAfter);
    Sample s;
    // Replaces the sample's handler. The row decides whether the model's mark is changed while the
    // click is being handled.
    s.marked.Click = [&] {
        ++s.chosen;
        if (handlerToggles) {
            s.marked.SetChecked(!s.marked.Checked());
        }
    };
    FormWindow window(s.form);
    QAction* marked = window.ActionFor(s.marked);
    // Qt flips a checkable action by itself before it reports the trigger. The mark starts set, so
    // Qt clears it; when the handler leaves the model alone, the window has to set it again from
    // the model.
    marked->trigger();
    QCOMPARE(s.chosen, 1);
    QCOMPARE(s.marked.Checked(), checkedAfter);
    QCOMPARE(marked->isChecked(), checkedAfter);
}

void FormWindowTest::shortcutChoosesTheEntry() {
    Sample s;
    FormWindow window(s.form);
    QVERIFY(ShowActive(window));
    // The marked entry raises the same counter, but this key combination belongs to the other one.
    QTest::keyClick(&window, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(s.chosen, 1);
}

void FormWindowTest::userScrollRunsChangeOnceAndModelValueMovesTheBar() {
    Sample s;
    FormWindow window(s.form);
    auto* bar = qobject_cast<QScrollBar*>(window.WidgetFor(s.scroll));
    QVERIFY(bar != nullptr);
    QCOMPARE(bar->orientation(), Qt::Vertical);
    QCOMPARE(bar->value(), 10);
    // Acts as a click on the bar's arrow does and sends the same signals: the value goes from 10
    // to 11, and the model's change handler runs once.
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QCOMPARE(s.scroll.Value(), 11);
    QCOMPARE(s.changes, 1);

    s.scroll.SetValue(50); // the model's own change event runs here, once
    QCOMPARE(s.changes, 2);
    // Moving the bar makes Qt report a new value. That must not come back to the model as a second
    // change, so the counter stays at 2.
    window.Sync();
    QCOMPARE(bar->value(), 50);
    QCOMPARE(s.changes, 2);
}

void FormWindowTest::scrollBarWithMinAboveMaxRunsUpsideDown() {
    Sample s;
    s.scroll.SetMin(100);
    s.scroll.SetMax(20);
    s.scroll.SetValue(30);
    FormWindow window(s.form);
    auto* bar = qobject_cast<QScrollBar*>(window.WidgetFor(s.scroll));
    // A Qt scroll bar needs its minimum below its maximum, so the ends 100 and 20 are swapped for
    // the widget. The value keeps its number, and the inverted appearance restores the direction
    // on screen.
    QCOMPARE(bar->minimum(), 20);
    QCOMPARE(bar->maximum(), 100);
    QCOMPARE(bar->value(), 30);
    QVERIFY(bar->invertedAppearance()); // Min (100) at the top
}

void FormWindowTest::renderedPictureBoxShowsImageAndShapes_data() {
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QPoint>("atZoom1"); // pixel of the picture box at zoom 1
    QTest::addColumn<QColor>("expected");
    // The back circle is centred at 40, 40 and the front one at 70, 40, both with a radius of 20
    // pixels. The point 55, 40 is 15 from each centre, so it lies in both and shows which is on
    // top.
    const struct {
        const char* Name;
        QPoint At;
        toolkit::Colour Expected;
    } probes[] = {
        {"back colour", {130, 140}, BoxBack},
        {"line of the persistent image", {75, 120}, LineColour},
        {"back circle", {30, 40}, BackCircleFill},
        {"front circle", {80, 40}, FrontCircleFill},
        {"front circle over the back one", {55, 40}, FrontCircleFill},
        {"circle centred in a wide box", {100, 40}, BoxBack},
    };
    for (double zoom : {1.0, 2.0}) {
        for (const auto& p : probes) {
            QTest::addRow("%s, zoom %g", p.Name, zoom) << zoom << p.At << AsQColor(p.Expected);
        }
    }
}

void FormWindowTest::renderedPictureBoxShowsImageAndShapes() {
    QFETCH(double, zoom);
    QFETCH(QPoint, atZoom1);
    QFETCH(QColor, expected);
    Sample s;
    FormWindow window(s.form);
    QVERIFY(ShowAtZoom(window, zoom));
    const QImage frame = qtview::RenderToImage(*window.WidgetFor(s.box));
    QCOMPARE(frame.size(), QSize(qRound(150 * zoom), qRound(150 * zoom)));
    // The probe grows with the zoom: 55, 40 is read at 110, 80 when the zoom is 2, which is the
    // same place in the picture.
    QCOMPARE(frame.pixelColor(atZoom1 * zoom), expected);
}

void FormWindowTest::restackingRepaintsInTheNewOrder() {
    Sample s;
    FormWindow window(s.form);
    QVERIFY(ShowAtZoom(window, 1.0));
    auto& box = *qobject_cast<qtview::PictureBoxWidget*>(window.WidgetFor(s.box));
    // Position 1 sends the circle behind its siblings, so the point where the two overlap has to
    // change to the other colour.
    s.form.ZOrder(s.frontCircle, 1);
    window.Sync();
    QCOMPARE(qtview::RenderToImage(box).pixelColor(55, 40), AsQColor(BackCircleFill));
    // A cleared image is replayed once, however often the box repaints.
    const int replays = box.Rasterisations();
    qtview::RenderToImage(box);
    // The second rendering has to use the stored raster. Replaying the drawing commands again
    // would raise this count.
    QCOMPARE(box.Rasterisations(), replays);
}

void FormWindowTest::mouseReachesTheControlUnderItInTwips_data() {
    AddZoomRows({1.0, 2.0});
}

void FormWindowTest::mouseReachesTheControlUnderItInTwips() {
    QFETCH(double, zoom);
    Sample s;
    FormWindow window(s.form);
    QVERIFY(ShowAtZoom(window, zoom));
    // The press is at 30, 45 pixels times the zoom, so both rows have to report the same 450, 675
    // twips. A conversion that ignored the zoom would double them in the second row.
    QTest::mousePress(window.WidgetFor(s.box), Qt::RightButton, Qt::ShiftModifier,
                      QPoint(qRound(30 * zoom), qRound(45 * zoom)));
    QCOMPARE(s.boxDowns.size(), std::size_t{1});
    // The right button arrives as 2 and the Shift key as 1. Below, the left button arrives as 1
    // and the Control key as 2.
    QCOMPARE(s.boxDowns[0], (MouseCall{2, 1, 450, 675}));

    // A press on a label inside the frame belongs to the label alone.
    QTest::mousePress(window.WidgetFor(s.inner), Qt::LeftButton, Qt::ControlModifier,
                      QPoint(qRound(4 * zoom), qRound(2 * zoom)));
    QCOMPARE(s.innerDowns.size(), std::size_t{1});
    QCOMPARE(s.innerDowns[0], (MouseCall{1, 2, 60, 30}));
    // Qt hands a mouse event that a child ignores on to its parent. The frame has a handler too,
    // so a label that did not accept the press would be counted here.
    QCOMPARE(s.groupDowns.size(), std::size_t{0});
}

void FormWindowTest::eventResyncsTheControlsItChanged() {
    Sample s;
    int titleClicks = 0;
    s.title.Click = [&] { ++titleClicks; };
    // Changes text, caption, place and visibility in one handler. The test does not call Sync
    // after the click, so the event itself has to bring the widgets up to date.
    s.button.Click = [&] {
        s.value.SetText(" 2");
        s.inner.SetCaption("Canviat");
        s.inner.Move(300, 600);
        s.group.SetVisible(false);
    };
    FormWindow window(s.form);
    QVERIFY(ShowAtZoom(window, 1.0));
    QTest::mouseClick(window.WidgetFor(s.button), Qt::LeftButton);
    QCOMPARE(qobject_cast<QLineEdit*>(window.WidgetFor(s.value))->text(), QString(" 2"));
    QCOMPARE(qobject_cast<QLabel*>(window.WidgetFor(s.inner))->text(), QString("Canviat"));
    // Moving with two arguments keeps the size: 300, 600 twips become 20, 40 pixels, and the label
    // stays 80 x 20.
    QCOMPARE(window.WidgetFor(s.inner)->geometry(), QRect(20, 40, 80, 20));
    QVERIFY(window.WidgetFor(s.group)->isHidden());

    QTest::mouseClick(window.WidgetFor(s.title), Qt::LeftButton);
    QCOMPARE(titleClicks, 1);
}

void FormWindowTest::hiddenLabelIsMeasuredOnceItShows_data() {
    // The expected width comes from the fake metrics: 4 characters give 330 twips and 5 give
    // 412.5. The accented letter counts as one character, although it takes two bytes in UTF-8.
    QTest::addColumn<bool>("inFrame");
    QTest::addColumn<QRect>("shown");
    // "Dins" and "Títol" at 8.25 points: 82.5 twips a character, 198 twips high.
    QTest::newRow("in a hidden frame") << true << qtview::ToPixels(150, 450, 330, 198, 1.0);
    // The window's zoom counts it at the box it was given while it waits.
    QTest::newRow("hidden on the form") << false << qtview::ToPixels(150, 150, 412.5, 198, 1.0);
}

void FormWindowTest::hiddenLabelIsMeasuredOnceItShows() {
    QFETCH(bool, inFrame);
    QFETCH(QRect, shown);
    Sample s;
    Label& label = inFrame ? s.inner : s.title;
    // What is hidden is not always the label itself. In the first row its frame is hidden, and the
    // label still counts as not showing although its own visibility is unchanged.
    Control& hidden = inFrame ? static_cast<Control&>(s.group) : s.title;
    label.SetAutoSize(true);
    hidden.SetVisible(false);
    s.button.Click = [&] { hidden.SetVisible(true); };
    FormWindow window(s.form);
    QVERIFY(ShowAtZoom(window, 1.0));
    QVERIFY2(s.fake.Metrics.Measured.empty(), "a label that does not show loads no face");
    QTest::mouseClick(window.WidgetFor(s.button), Qt::LeftButton);
    // One measurement, even though the click shows the label and synchronises the window.
    QCOMPARE(s.fake.Metrics.Measured.size(), std::size_t{1});
    QCOMPARE(window.WidgetFor(label)->geometry(), shown);
    QVERIFY(window.WidgetFor(label)->isVisible());
}

void FormWindowTest::loadedAndUnloadedElementsAppearAndDisappear() {
    Sample s;
    FormWindow window(s.form);
    QVERIFY(ShowAtZoom(window, 1.0));
    auto& box = *qobject_cast<qtview::PictureBoxWidget*>(window.WidgetFor(s.box));
    // The centre of the loaded element: 1650 and 300 twips are 110 and 20 pixels, and half of its
    // 30 pixel side is added to both.
    const QPoint probe(125, 35);
    QCOMPARE(qtview::RenderToImage(box).pixelColor(probe), AsQColor(BoxBack));

    s.marks.Load(1);
    s.marks[1].Move(1650, 300, 450, 450);
    s.marks[1].SetVisible(true);
    window.Sync();
    // Two circles, the hidden element 0 and the new one. Hidden shapes stay in the list.
    QCOMPARE(box.Shapes().size(), std::size_t{4});
    // No fill was set on the new element, so this colour has to come from element 0. The
    // visibility is set separately, because element 0 is hidden.
    QCOMPARE(qtview::RenderToImage(box).pixelColor(probe), AsQColor(MarkFill));

    s.marks.Unload(1);
    window.Sync();
    QCOMPARE(box.Shapes().size(), std::size_t{3});
    QCOMPARE(qtview::RenderToImage(box).pixelColor(probe), AsQColor(BoxBack));

    // An element loaded again in the same place shows as the new element.
    s.marks.Load(1);
    s.marks[1].Move(1650, 300, 450, 450);
    // The place is the same as before and the colour is not, so a picture kept from the unloaded
    // element would show.
    s.marks[1].SetFillColor(LineColour);
    s.marks[1].SetVisible(true);
    window.Sync();
    QCOMPARE(qtview::RenderToImage(box).pixelColor(probe), AsQColor(LineColour));
}

/// What changes in the picture box between two frames on screen.
enum class BoxChange { MoveAway, OutAndBack, UnderLabel, Colour, Hide, ImageLine, Zoom };

void FormWindowTest::repaintingWhatChangedLeavesNoStalePicture_data() {
    QTest::addColumn<int>("change");
    // The changes travel as integers, so the enumeration need not be registered with Qt's type
    // system for the data table.
    QTest::newRow("circle moves away") << int(BoxChange::MoveAway);
    QTest::newRow("circle moves out of the box and back") << int(BoxChange::OutAndBack);
    QTest::newRow("circle moves under an opaque label") << int(BoxChange::UnderLabel);
    QTest::newRow("circle changes colour") << int(BoxChange::Colour);
    QTest::newRow("circle hidden") << int(BoxChange::Hide);
    QTest::newRow("line drawn into the image") << int(BoxChange::ImageLine);
    QTest::newRow("zoom changes") << int(BoxChange::Zoom);
}

// A tick repaints only around the shapes that changed; what the screen shows afterwards must be
// what a whole repaint of the box shows.
void FormWindowTest::repaintingWhatChangedLeavesNoStalePicture() {
    QFETCH(int, change);
    Sample s;
    Label& over = s.form.Add<Label>("lblSobre", &s.box);
    // Covers pixels 80 to 140 across and 80 to 100 down in the box. It is opaque, so a shape that
    // passes below it must not be painted over it.
    over.Move(1200, 1200, 900, 300);
    over.SetBackStyle(1);
    over.SetBackColor(MarkFill);
    over.SetCaption("Sobre");
    FormWindow window(s.form);
    QVERIFY(ShowAtZoom(window, 1.0));
    // Takes two pictures of the box: the pixels now on the screen, which partial repaints have
    // built up, and a full rendering made on the spot.
    const auto onScreen = [&] {
        QWidget* box = window.WidgetFor(s.box);
        const QPoint at = box->mapTo(&window, QPoint(0, 0));
        const qreal dpr = window.devicePixelRatioF();
        // QCOMPARE on images also checks the format and the device pixel ratio, so the grabbed
        // picture is converted here and the rendered one is given the window's ratio below.
        const QImage shown =
            window.screen()
                ->grabWindow(window.winId(), at.x(), at.y(), box->width(), box->height())
                .toImage()
                .convertToFormat(QImage::Format_RGB32);
        QImage whole = qtview::RenderToImage(*box);
        whole.setDevicePixelRatio(dpr);
        return std::pair{shown, whole};
    };
    // One step as the program would run it: Dispatch makes the change and updates the windows,
    // then the pending paint events are delivered. Two steps in a row are thus two separate frames
    // and not one merged repaint.
    const auto frame = [&](const std::function<void()>& step) {
        FormWindow::Dispatch(step);
        QCoreApplication::processEvents();
    };
    QVERIFY(QTest::qWaitFor([&] { return !onScreen().first.isNull(); }));
    // An empty step lets repaints left over from showing the window finish, so they cannot hide a
    // missing repaint later.
    frame([] {});
    switch (static_cast<BoxChange>(change)) {
    case BoxChange::MoveAway:
        frame([&] { s.frontCircle.Move(900, 1050); });
        break;
    case BoxChange::OutAndBack:
        // 3000 twips are 200 pixels, outside the 150 pixel box. The old place has to be cleared in
        // this frame, and the circle has to be painted again when it returns to a different place.
        frame([&] { s.frontCircle.Move(3000, 300); });
        frame([&] { s.frontCircle.Move(600, 900); });
        break;
    case BoxChange::UnderLabel:
        // The circle's box overlaps the label after both moves, so the area repainted for the
        // circle includes part of the label.
        frame([&] { s.backCircle.Move(1350, 1050); });
        frame([&] { s.backCircle.Move(1500, 1200); });
        break;
    case BoxChange::Colour:
        frame([&] { s.backCircle.SetFillColor(LineColour); });
        break;
    case BoxChange::Hide:
        frame([&] { s.frontCircle.SetVisible(false); });
        break;
    case BoxChange::ImageLine:
        // The shapes stay as they are and the image below them changes, along a line from 0, 20 to
        // 150, 60 that passes through the circles' area.
        frame([&] { s.box.Line(0, 300, 2250, 900, MarkFill); });
        break;
    case BoxChange::Zoom:
        // Resizing changes the scale of the whole box. The move that follows has to work out its
        // repaint area at the new zoom and not at the old one.
        QVERIFY(ShowAtZoom(window, 2.0));
        frame([&] { s.frontCircle.Move(900, 1050); });
        break;
    }
    const auto [shown, whole] = onScreen();
    QCOMPARE(shown.size(), whole.size());
    QCOMPARE(shown, whole);
}

void FormWindowTest::glyphFontCaptionDrawsOneSquarePerLetter_data() {
    AddZoomRows({1.0, 1.25, 1.8, 3.0});
}

// A row of squares sized to its caption at zoom 1, as an auto-size label is, shows every square
// whole at every zoom, each as wide and as far from the next as the symbol font's glyph.
void FormWindowTest::glyphFontCaptionDrawsOneSquarePerLetter() {
    QFETCH(double, zoom);
    const int squares = 20;
    const FontSpec font{"Wingdings", 18, true, false};
    // In this symbol font the letter n is drawn as a filled square.
    const std::string caption(squares, 'n');
    Sample s;
    Label& dots = s.form.Add<Label>("lblPunts");
    // Measured with the real font metrics and not the sample's fake ones, so the label is just as
    // wide as the text at zoom 1. A rounding error that adds up over 20 glyphs would push the last
    // square over the edge.
    const TextSize size = qtview::QtTextMetrics().Measure(font, caption);
    dots.Move(150, 2700, size.Width, size.Height);
    dots.SetFont(font);
    dots.SetForeColor(Rgb(0, 0, 255));
    dots.SetBackColor(Rgb(255, 255, 255));
    dots.SetCaption(caption);
    FormWindow window(s.form);
    QVERIFY(ShowAtZoom(window, zoom));
    const QImage image = qtview::RenderToImage(*window.WidgetFor(dots));
    // The row with the most squares: where each one starts and how wide it is, in pixels.
    std::vector<int> starts, widths;
    for (int y = 0; y < image.height(); ++y) {
        std::vector<int> rowStarts, rowWidths;
        bool inRun = false;
        for (int x = 0; x < image.width(); ++x) {
            // Pure blue alone counts, so blended edge pixels belong to the gaps and two
            // neighbouring squares cannot run together.
            const bool ink = image.pixelColor(x, y) == QColor(0, 0, 255);
            if (ink && !inRun) {
                rowStarts.push_back(x);
                rowWidths.push_back(0);
            }
            if (ink) {
                ++rowWidths.back();
            }
            inRun = ink;
        }
        // A row through the middle of the squares has more runs than one above or below them.
        // Among equal rows the first is kept.
        if (rowStarts.size() > starts.size()) {
            starts = rowStarts;
            widths = rowWidths;
        }
    }
    QCOMPARE(starts.size(), std::size_t(squares));
    // 18 points are 24 pixels at zoom 1: the glyph is 0.6 em wide at a pitch of 0.68 em.
    const double em = qtview::FontPixelSize(18, zoom);
    // Averaged over the 19 steps between the first and the last square, which evens out the
    // rounding of single positions to whole pixels.
    const double pitch = double(starts.back() - starts.front()) / (squares - 1);
    QVERIFY2(pitch >= 0.66 * em && pitch <= 0.70 * em, qPrintable(QString::number(pitch / em)));
    // Squares all alike, the last one too: none is cut off by the label's edge.
    for (const int w : widths) {
        // At zoom 1 an em is 24 pixels, so the limits are 13.2 and 14.88 and a width of 14 passes.
        // Comparing with the first square catches a last one that is cut short.
        QVERIFY2(w >= 0.55 * em && w <= 0.62 * em && w == widths.front(),
                 qPrintable(QString::number(w)));
    }
}

void FormWindowTest::pictureFilesDrawFromTheTopLeftAtTheZoom_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("onForm"); // else on a picture box at the form's top-left corner
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QColor>("inside"); // at (8, 8) of a 10 x 10 red picture, at zoom 1
    QTest::newRow("form, zoom 1") << "panell.png" << true << 1.0 << QColor(Qt::red);
    QTest::newRow("form, zoom 2") << "panell.png" << true << 2.0 << QColor(Qt::red);
    QTest::newRow("picture box, zoom 2") << "panell.png" << false << 2.0 << QColor(Qt::red);
    QTest::newRow("JPEG picture box") << "panell.jpg" << false << 1.0 << QColor(Qt::red);
    QTest::newRow("missing file") << "cap.png" << true << 1.0 << QColor(220, 255, 255);
}

void FormWindowTest::pictureFilesDrawFromTheTopLeftAtTheZoom() {
    QFETCH(QString, file);
    QFETCH(bool, onForm);
    QFETCH(double, zoom);
    QFETCH(QColor, inside);
    QTemporaryDir dir;
    QImage red(10, 10, QImage::Format_RGB32);
    red.fill(Qt::red);
    QVERIFY(red.save(dir.filePath("panell.png")));
    // Even at full quality JPEG may change colours slightly, which is why the comparison below has
    // a tolerance.
    QVERIFY(red.save(dir.filePath("panell.jpg"), nullptr, 100));
    const std::string path = dir.filePath(file).toStdString();
    Sample s;
    PictureBox& panel = s.form.Add<PictureBox>("picPanell");
    panel.Move(0, 0, 1500, 1500);
    // Without a border the picture starts at the panel's first pixel, so the probes need no
    // offset.
    panel.SetBorderStyle(0);
    panel.SetBackColor(Rgb(220, 255, 255));
    if (onForm) {
        s.form.SetPicture(path);
        // The panel covers the form's top left corner, where the backdrop is probed, so it has to
        // be out of the way.
        panel.SetVisible(false);
    } else {
        panel.SetPicture(path);
    }
    FormWindow window(s.form);
    QVERIFY(ShowAtZoom(window, zoom));
    const QImage shown =
        qtview::RenderToImage(onForm ? *window.Canvas() : *window.WidgetFor(panel));
    // Adds up the differences of the three channels and accepts a total below 24.
    const auto near = [](QColor a, QColor b) {
        return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) <
               24;
    };
    // At zoom 2 the probe is at 16, 16. A picture box that drew its 10 pixel picture without
    // enlarging it would show the back colour there.
    QVERIFY(near(shown.pixelColor(QPoint(8, 8) * zoom), inside));
    if (onForm) {
        // A window's backdrop is enlarged to cover the whole client area, so no edge is bare.
        const QPoint farCorner(shown.width() - 2, shown.height() - 2);
        QVERIFY(near(shown.pixelColor(farCorner), inside));
    } else {
        // Just right of the picture, whose edge is at x 10. The panel is 100 pixels wide, so this
        // shows that a picture box does not stretch its picture to fill itself.
        QVERIFY(near(shown.pixelColor(QPoint(12, 4) * zoom), QColor(220, 255, 255)));
    }
}

void FormWindowTest::designExtentCoversControlsPlacedBeyondIt_data() {
    QTest::addColumn<QSizeF>("design");
    QTest::addColumn<QRectF>("control");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QSizeF>("extent");
    const QSizeF menu(11880, 8130);
    QTest::newRow("controls inside the design")
        << menu << QRectF(2000, 2000, 3000, 600) << true << menu;
    // The right edge is 11200 + 3400 = 14600, and 120 twips of margin are added. The height stays
    // at the design's, because the control ends at 3800.
    QTest::newRow("canvas laid out beyond the right edge")
        << menu << QRectF(11200, 400, 3400, 3400) << true << QSizeF(14600 + 120, 8130);
    // A hidden control counts too, since it may be shown later. Its right edge at 11565 stays
    // inside the design even with the margin, so the height alone grows.
    QTest::newRow("hidden panel below the bottom")
        << menu << QRectF(5550, 0, 6015, 9015) << false << QSizeF(11880, 9015 + 120);
    QTest::newRow("no design size")
        << QSizeF(0, 0) << QRectF(150, 150, 1500, 300) << true << QSizeF(1770, 570);
}

void FormWindowTest::designExtentCoversControlsPlacedBeyondIt() {
    QFETCH(QSizeF, design);
    QFETCH(QRectF, control);
    QFETCH(bool, visible);
    QFETCH(QSizeF, extent);
    fakes::FakeEnvironment fake;
    Form form(fake.Env, "Velmora");
    // With an empty size the call is left out, so the extent has to come from the control alone:
    // 1650 + 120 by 450 + 120.
    if (!design.isEmpty()) {
        form.SetDesignSize(static_cast<float>(design.width()), static_cast<float>(design.height()));
    }
    PictureBox& box = form.Add<PictureBox>("Caja");
    box.Move(static_cast<float>(control.left()), static_cast<float>(control.top()),
             static_cast<float>(control.width()), static_cast<float>(control.height()));
    box.SetVisible(visible);
    // Neither a timer nor a control inside a container reaches the window's edge.
    Timer& clock = form.Add<Timer>("tmrRellotge");
    // Far beyond the rows' controls, so counting the timer or the inner label would change the
    // expected extent at once.
    clock.Move(30000, 30000, 450, 450);
    Label& inner = form.Add<Label>("lblDins", &box);
    inner.Move(30000, 30000, 450, 450);
    FormWindow window(form);
    QCOMPARE(window.DesignExtent(), extent);

    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.resize(800, 600 + window.height() - window.Canvas()->height());
    QTRY_COMPARE(window.Canvas()->size(), QSize(800, 600));
    // The smaller of the two ratios, so that both directions fit. For the extent 14720 x 8130 they
    // are about 0.815 and 1.107, and the width decides.
    const double zoom = std::min(800 * 15 / extent.width(), 600 * 15 / extent.height());
    QVERIFY(qFuzzyCompare(window.Zoom(), zoom));
    const QRect shown = window.WidgetFor(box)->geometry();
    // QRect's right and bottom name the last pixel inside, so a control that just fits ends at 799
    // and 599.
    QVERIFY2(shown.right() < 800 && shown.bottom() < 600,
             qPrintable(QString("%1,%2").arg(shown.right()).arg(shown.bottom())));
}

void FormWindowTest::textBoxesNeverTakeTheFocus() {
    Sample s;
    FormWindow window(s.form);
    QVERIFY(ShowActive(window));
    QWidget* edit = window.WidgetFor(s.value);
    // Tab walks the focus through the widgets that accept it, and the text box must not be among
    // them. The click after the loop tries the other way in.
    for (int i = 0; i < 6; ++i) {
        QVERIFY2(!edit->hasFocus(), qPrintable(QString("after %1 tabs").arg(i)));
        QTest::keyClick(&window, Qt::Key_Tab);
    }
    QTest::mouseClick(edit, Qt::LeftButton);
    QVERIFY(!edit->hasFocus());
}

/// The box of a label's text in its widget, the frame's line left out: the pixels painted
/// mostly in the text's blue.
QRect InkOf(QWidget& label) {
    const QImage image = qtview::RenderToImage(label);
    QRect ink;
    // The outermost pixel on each side is skipped, because the frame's line may be there. The
    // rectangle starts empty and stays empty when no text is found.
    for (int y = 1; y < image.height() - 1; ++y) {
        for (int x = 1; x < image.width() - 1; ++x) {
            const QColor c = image.pixelColor(x, y);
            // The limits admit blended glyph edges that are still mostly blue. White fails them by
            // its red and green, black by its blue.
            if (c.blue() > 160 && c.red() < 120 && c.green() < 120) {
                ink |= QRect(x, y, 1, 1);
            }
        }
    }
    return ink;
}

void FormWindowTest::labelTextSitsWhereItsAlignmentSays_data() {
    QTest::addColumn<int>("align");
    QTest::addColumn<bool>("autoSize");
    QTest::addColumn<double>("zoom");
    for (const double zoom : {1.0, 1.6}) {
        QTest::addRow("left, zoom %g", zoom) << int(Alignment::Left) << false << zoom;
        QTest::addRow("centre, zoom %g", zoom) << int(Alignment::Center) << false << zoom;
        QTest::addRow("right, zoom %g", zoom) << int(Alignment::Right) << false << zoom;
        QTest::addRow("sized to its text, zoom %g", zoom) << int(Alignment::Left) << true << zoom;
    }
}

// A border is a line around the text, nothing more: the text stays where the label's place
// and alignment put it (within the line's own pixel), whole.
void FormWindowTest::labelTextSitsWhereItsAlignmentSays() {
    QFETCH(int, align);
    QFETCH(bool, autoSize);
    QFETCH(double, zoom);
    Sample s;
    qtview::QtTextMetrics metrics;
    // Set before the labels exist: a label sized to its text has to be measured with the font that
    // will be drawn, or its box and its glyphs would not agree.
    s.fake.Env.Metrics = &metrics;
    Label* labels[2] = {};
    for (const int border : {0, 1}) {
        Label& l = s.form.Add<Label>(border == 0 ? "lblSense" : "lblVora");
        // Both labels have the same left edge and size and differ in height on the form and in the
        // border, so their text boxes can be compared directly.
        l.Move(150, 2300 + border * 700.0f, 3600, 600);
        l.SetFont({"Arial Black", 21.75f, false, false});
        l.SetForeColor(Rgb(0, 0, 255));
        l.SetBackColor(Rgb(255, 255, 255));
        l.SetTextAlign(static_cast<Alignment>(align));
        l.SetAutoSize(autoSize);
        l.SetCaption("Fi Fi");
        l.SetBorderStyle(static_cast<std::int16_t>(border));
        labels[border] = &l;
    }
    FormWindow window(s.form);
    QVERIFY(ShowAtZoom(window, zoom));
    QWidget& plainWidget = *window.WidgetFor(*labels[0]);
    const QRect plain = InkOf(plainWidget);
    const QRect framed = InkOf(*window.WidgetFor(*labels[1]));
    QVERIFY(!plain.isEmpty() && !framed.isEmpty());
    const auto report = [&] {
        return QString("plain %1,%2 %3x%4 framed %5,%6 %7x%8 in %9 px")
            .arg(plain.x())
            .arg(plain.y())
            .arg(plain.width())
            .arg(plain.height())
            .arg(framed.x())
            .arg(framed.y())
            .arg(framed.width())
            .arg(framed.height())
            .arg(plainWidget.width());
    };
    // The text may shift by the one pixel of the line, but its size has to be equal. A difference
    // in size would mean that the border had cut or squeezed the text.
    QVERIFY2(std::abs(framed.left() - plain.left()) <= 1 &&
                 std::abs(framed.right() - plain.right()) <= 1 &&
                 std::abs(framed.top() - plain.top()) <= 1 && framed.size() == plain.size(),
             qPrintable(report()));
    // Without a border the text meets the edge that its alignment names, but for the glyphs'
    // own bearings.
    const int leftGap = plain.left();
    // The last pixel column is the width less 1: a label 240 pixels wide ends at column 239.
    const int rightGap = plainWidget.width() - 1 - plain.right();
    // Allows 3 pixels at zoom 1 and 5 at zoom 1.6, as the space beside a glyph grows with the
    // font.
    const int bearing = qRound(3 * zoom);
    switch (static_cast<Alignment>(align)) {
    case Alignment::Left:
        QVERIFY2(leftGap <= bearing, qPrintable(report()));
        break;
    case Alignment::Right:
        QVERIFY2(rightGap <= bearing, qPrintable(report()));
        break;
    case Alignment::Center:
        // An odd number of spare pixels cannot be shared equally, so the two gaps may differ
        // slightly.
        QVERIFY2(std::abs(leftGap - rightGap) <= 2, qPrintable(report()));
        break;
    }
}

void FormWindowTest::windowManagerOffersWhatTheFormAllows_data() {
    QTest::addColumn<bool>("controlBox");
    QTest::addColumn<bool>("movable");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("functions"); // -1: the window system's own
    using namespace qtview;
    const int normal = int(WindowState::Normal);
    const int maximised = int(WindowState::Maximized);
    QTest::newRow("control box, movable") << true << true << maximised << -1;
    QTest::newRow("control box, fixed in place")
        << true << false << normal
        << int(ResizeWindow | MinimiseWindow | MaximiseWindow | CloseWindow);
    QTest::newRow("no control box, normal")
        << false << true << normal << int(MoveWindow | ResizeWindow);
    QTest::newRow("no control box, normal, fixed in place")
        << false << false << normal << int(ResizeWindow);
    // 0 is an answer of its own: the form decides, and offers nothing. It differs from -1, where
    // the form leaves the choice to the window system.
    QTest::newRow("no control box, maximised") << false << true << maximised << 0;
    QTest::newRow("no control box, maximised, fixed in place") << false << false << maximised << 0;
}

void FormWindowTest::windowManagerOffersWhatTheFormAllows() {
    QFETCH(bool, controlBox);
    QFETCH(bool, movable);
    QFETCH(int, state);
    QFETCH(int, functions);
    fakes::FakeEnvironment fake;
    Form form(fake.Env, "frmFinestra");
    form.SetControlBox(controlBox);
    form.SetMovable(movable);
    form.SetState(static_cast<WindowState>(state));
    // The answer follows from the form's properties alone, so no window is created here.
    const std::optional<unsigned> offered = qtview::WindowFunctionsFor(form);
    // Testing whether there is a value, and not whether it is zero, keeps an empty set apart from
    // no answer.
    QCOMPARE(offered ? int(*offered) : -1, functions);
}

QTEST_MAIN(FormWindowTest)
#include "form_window_test.moc"
