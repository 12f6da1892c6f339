// The launcher's two windows in the real view: what the user's pointer and the window
// manager's close do to them.
#include "launcher/optim_boles.h"
#include "launcher/velmora.h"
#include "qtview/form_window.h"
#include "qtview/picture_box_widget.h"
#include "qtview/qt_environment.h"
#include "qtview/window_functions.h"
#include "tests/fakes/fake_services.h"
#include "tests/qtview/painted_box.h"

#include <QCloseEvent>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace velmora;
using qtview::FormWindow;

namespace {

/// The menu window in its real window, over a suite folder without pictures, with a budget
/// file to delete. Ending the program only marks the end, so the test process goes on.
struct MenuInView {
    qtview::QtEnvironment env;
    QTemporaryDir suite;
    QString budget = suite.filePath("Optim_boles.txt");
    launcher::LauncherScale scale;
    std::unique_ptr<launcher::Velmora> menu;
    FormWindow* window = nullptr;

    /// The menu window's form, not shown yet.
    bool Create() {
        env.Windows.ExitOutsideLoop = nullptr;
        QFile file(budget);
        if (!file.open(QIODevice::WriteOnly) || file.write(" .07\r\n 150\r\n") != 12) {
            return false;
        }
        file.close();
        menu = std::make_unique<launcher::Velmora>(env.Env, scale, suite.path().toStdString(),
                                                   budget.toStdString());
        return true;
    }
    bool Open() {
        if (!Create()) {
            return false;
        }
        menu->Show();
        window = env.Windows.WindowOf(*menu);
        return window != nullptr && QTest::qWaitForWindowExposed(window);
    }
    QLabel* LabelOf(const toolkit::Label& label) const {
        return qobject_cast<QLabel*>(window->WidgetFor(label));
    }
    /// The centre of a control's widget, in the window's coordinates.
    QPoint CentreOf(const toolkit::Control& c) const {
        QWidget* w = window->WidgetFor(c);
        return w->mapTo(window, w->rect().center());
    }
};

} // namespace

class LauncherWindowsTest : public QObject {
    Q_OBJECT
  private slots:
    void closingTheMenuWindowDeletesTheBudgetFileAndEndsTheProgram();
    void hoverBordersGoWhenThePointerReachesTheBackground();
    void bothWindowsShowNoWindowButtonsAndStayWhereTheyAre();
    void aFailedLaunchTellsWhyAndTheLauncherStaysUsable();
    void theMenuBarWorksWithoutAMouse();
    void gasFramesMatchAFreshlyPaintedCanvas();
};

void LauncherWindowsTest::closingTheMenuWindowDeletesTheBudgetFileAndEndsTheProgram() {
    MenuInView v;
    QVERIFY(v.Open());
    QVERIFY(QFile::exists(v.budget));
    // What the window manager's close (Alt+F4, a task bar's close) sends to the window.
    QCloseEvent close;
    QApplication::sendEvent(v.window, &close);
    QVERIFY(close.isAccepted());
    QVERIFY(!QFile::exists(v.budget));
    QVERIFY(v.env.Windows.Ended());
    QCOMPARE(v.env.Windows.ExitStatus(), 0);
}

void LauncherWindowsTest::hoverBordersGoWhenThePointerReachesTheBackground() {
    MenuInView v;
    QVERIFY(v.Open());
    launcher::Velmora& m = *v.menu;
    QTest::mouseMove(v.window, v.CentreOf(m.lblFi));
    QTRY_COMPARE(m.lblFi.BorderStyle(), std::int16_t{1});
    QCOMPARE(v.LabelOf(m.lblFi)->frameShape(), QFrame::Box);

    // Straight onto the subtitle: both keep their border until the background.
    QTest::mouseMove(v.window, v.CentreOf(m.lblSubtitol));
    QTRY_COMPARE(m.lblSubtitol.BorderStyle(), std::int16_t{1});
    QCOMPARE(m.lblFi.BorderStyle(), std::int16_t{1});

    // A point of the background between the title and "Fi ", left of the canvas.
    const QPoint background =
        v.window->Canvas()->mapTo(v.window, QPoint(qRound(1000 * v.window->Zoom() / 15),
                                                   qRound(7800 * v.window->Zoom() / 15)));
    QVERIFY(v.window->Canvas()->childAt(v.window->Canvas()->mapFrom(v.window, background)) ==
            nullptr);
    QTest::mouseMove(v.window, background);
    QTRY_COMPARE(m.lblFi.BorderStyle(), std::int16_t{0});
    QCOMPARE(m.lblSubtitol.BorderStyle(), std::int16_t{0});
    QCOMPARE(v.LabelOf(m.lblFi)->frameShape(), QFrame::NoFrame);
    QCOMPARE(v.LabelOf(m.lblSubtitol)->frameShape(), QFrame::NoFrame);
}

void LauncherWindowsTest::bothWindowsShowNoWindowButtonsAndStayWhereTheyAre() {
    MenuInView v;
    QVERIFY(v.Create());
    launcher::Optim_Boles bench(v.env.Env, *v.menu, v.budget.toStdString());
    bench.Show();
    v.menu->Show(); // as the benchmark's last tick does
    const QRect screenArea = QGuiApplication::primaryScreen()->availableGeometry();
    const toolkit::Form* forms[] = {&bench, v.menu.get()};
    for (const toolkit::Form* form : forms) {
        const QByteArray name = QByteArray::fromStdString(form->Name());
        FormWindow* window = v.env.Windows.WindowOf(*form);
        QVERIFY2(window != nullptr && QTest::qWaitForWindowExposed(window), name);
        // No frame of the window manager's, so no buttons of its own on a title bar.
        QVERIFY2(window->windowFlags() & Qt::FramelessWindowHint, name);
        QCOMPARE(qtview::WindowFunctionsFor(*form), std::optional<unsigned>(0));
        QTRY_COMPARE(window->geometry(), screenArea);
    }
}

void LauncherWindowsTest::aFailedLaunchTellsWhyAndTheLauncherStaysUsable() {
    MenuInView v;
    fakes::FakeMessageBox messages;
    v.env.Env.Messages = &messages;
    QVERIFY(v.Open()); // a suite folder without Arxius_velmora, so without the simulation
    QTest::mouseClick(v.window->WidgetFor(v.menu->lblSubtitol), Qt::LeftButton);
    QCOMPARE(messages.Messages.size(), std::size_t{1});
    const std::string folder = v.suite.path().toStdString() + "/Arxius_velmora";
    QCOMPARE(QString::fromStdString(messages.Messages[0].Text),
             QString::fromStdString("No s'ha trobat el programa: " + folder +
                                    "/Tarnik. No existeix la carpeta " + folder + "."));
    QVERIFY(!v.env.Windows.Ended());
    QVERIFY(v.window->isVisible());
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::ArrowCursor);
}

// The bar's commands have no access key: F10 opens the bar, the arrows walk along it, Enter
// chooses; Ctrl+Q leaves.
void LauncherWindowsTest::theMenuBarWorksWithoutAMouse() {
    MenuInView v;
    fakes::FakeMessageBox messages;
    v.env.Env.Messages = &messages;
    QVERIFY(v.Open());
    v.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(v.window));
    QMenuBar* bar = v.window->menuBar();
    QTest::keyClick(v.window, Qt::Key_F10);
    QTRY_COMPARE(bar->activeAction(), v.window->ActionFor(v.menu->mnuOpcions));
    // Out of "&Opcions" onto the first command of the bar, the simulation's.
    QWidget* keys = QApplication::activePopupWidget() != nullptr ? QApplication::activePopupWidget()
                                                                 : static_cast<QWidget*>(bar);
    QTest::keyClick(keys, Qt::Key_Right);
    QTRY_COMPARE(bar->activeAction(), v.window->ActionFor(v.menu->ModelP));
    QTest::keyClick(bar, Qt::Key_Return);
    // This suite folder has no simulation: the launch tells why.
    QTRY_COMPARE(messages.Messages.size(), std::size_t{1});
    QVERIFY(QFile::exists(v.budget));
    QTest::keyClick(v.window, Qt::Key_Q, Qt::ControlModifier);
    QTRY_VERIFY(v.env.Windows.Ended());
    QVERIFY(!QFile::exists(v.budget));
}

// The gas is painted from kept pictures: a mask per size and phase, laid in each particle's
// colour, and the canvas's clear colour. Frame after frame, and after the canvas is drawn on and
// cleared in another colour, the canvas shows exactly what a canvas painting everything for the
// first time shows, also when a repaint covers only part of it.
void LauncherWindowsTest::gasFramesMatchAFreshlyPaintedCanvas() {
    MenuInView v;
    QVERIFY(v.Open());
    launcher::Velmora& m = *v.menu;
    auto* canvas = qobject_cast<qtview::PictureBoxWidget*>(v.window->WidgetFor(m.Caja));
    QVERIFY(canvas != nullptr);
    const auto fresh = [&] { return support::FreshBox(*canvas, m.Caja); };
    const QRegion part(QRect(QPoint(0, 0), canvas->size() / 2));
    const auto compareFrames = [&](const char* when) {
        const QImage warm = support::Painted(*canvas);
        QVERIFY2(warm == support::Painted(*fresh()), when);
        QVERIFY2(support::Painted(*canvas, part) == support::Painted(*fresh(), part), when);
    };
    QVERIFY(m.tmrRellotge.Enabled());
    QImage previous = support::Painted(*canvas);
    for (int tick = 0; tick < 60; ++tick) {
        m.tmrRellotge.Fire();
        qtview::FormWindow::SyncAll();
        // A frame, as the window paints it, which fills the caches; the gas moves on each.
        const QImage frame = support::Painted(*canvas);
        QVERIFY(frame != previous);
        previous = frame;
        if (tick % 20 == 19) {
            compareFrames("while the gas moves");
        }
    }
    m.Caja.Line(200, 200, 2000, 1500, toolkit::Rgb(200, 0, 0));
    qtview::FormWindow::SyncAll();
    const QImage drawn = support::Painted(*canvas);
    compareFrames("after a line");
    m.Caja.SetBackColor(toolkit::Rgb(255, 240, 200));
    m.Caja.Cls();
    qtview::FormWindow::SyncAll();
    compareFrames("after a clear in another colour");
    const QImage cleared = support::Painted(*canvas);
    QVERIFY(cleared != drawn);
    // The new clear colour shows between the particles.
    int ground = 0;
    for (int y = 0; y < cleared.height(); ++y) {
        for (int x = 0; x < cleared.width(); ++x) {
            ground += cleared.pixel(x, y) == qRgb(255, 240, 200) ? 1 : 0;
        }
    }
    QVERIFY(ground > cleared.width() * cleared.height() / 4);
}

QTEST_MAIN(LauncherWindowsTest)
#include "launcher_windows_test.moc"
