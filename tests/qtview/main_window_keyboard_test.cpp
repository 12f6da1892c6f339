// The main window without a mouse and through a screen reader's eyes: the thermometer's keys,
// Tab to the chronometer, the commands' keys, and the names that the accessibility layer gives.
#include "qtview/form_window.h"
#include "qtview/qt_environment.h"
#include "simulation/state/shared_kinetics.h"
#include "simulation/ui/solubilitat.h"
#include "tests/qtview/shown_main_window.h"

#include <QAccessible>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

#include <memory>

using namespace velmora;
using qtview::FormWindow;

namespace {

/// The main window shown maximised, with a salt chosen (the tools menu and the chronometer are
/// usable).
struct MainWindow : support::ShownMainWindow {
    // Choosing a salt is what enables the actions menu: the reset test below sees that menu
    // disabled again until a salt is chosen.
    MainWindow() {
        Run([this] { w->SolidKCl.Choose(); });
    }
};

} // namespace

// Each test builds its own MainWindow, so a key pressed in one test leaves no state behind for the
// next.
class MainWindowKeyboardTest : public QObject {
    Q_OBJECT
  private slots:
    void thermometerMovesWithItsKeysAndSaysItsTemperature_data();
    void thermometerMovesWithItsKeysAndSaysItsTemperature();
    void tabReachesTheChronometersButtonsAndSpaceStartsIt();
    void commandKeysRunTheirCommandsOnlyWhileTheCommandIsAvailable();
    void keysOfTheHelpTextStayTheTextsOwn();
    void f10OpensTheMenuBar();
    void everyControlHasACatalanName();
};

void MainWindowKeyboardTest::thermometerMovesWithItsKeysAndSaysItsTemperature_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("name");
    // 1000 is 20 °C at the bottom; up warms by a tenth of a degree, Page Up by a degree.
    QTest::newRow("Up") << int(Qt::Key_Up) << 999 << QStringLiteral("Termòmetre: 20.1 °C");
    QTest::newRow("Page Up") << int(Qt::Key_PageUp) << 990 << QStringLiteral("Termòmetre: 21 °C");
    // The value falls as the temperature rises: degrees = 20 + (1000 - value) / 10, so 200 gives
    // 20 + 80 = 100 °C.
    QTest::newRow("Home") << int(Qt::Key_Home) << 200 << QStringLiteral("Termòmetre: 100 °C");
    // The bottom is a limit: Down leaves the value at 1000 instead of passing it.
    QTest::newRow("Down at the bottom")
        << int(Qt::Key_Down) << 1000 << QStringLiteral("Termòmetre: 20 °C");
}

void MainWindowKeyboardTest::thermometerMovesWithItsKeysAndSaysItsTemperature() {
    QFETCH(int, key);
    QFETCH(int, value);
    QFETCH(QString, name);
    MainWindow m;
    QVERIFY(m.Ready());
    QWidget* bar = m.Widget(m.w->VScrollTemp);
    // Every expected value in the table counts from this start of 20 °C, so it is checked before
    // the key is pressed.
    QCOMPARE(m.SpokenName(m.w->VScrollTemp), QStringLiteral("Termòmetre: 20 °C"));
    bar->setFocus(Qt::TabFocusReason);
    // The window system may grant the focus a little later, hence the retrying check.
    QTRY_VERIFY(bar->hasFocus());
    QTest::keyClick(bar, Qt::Key(key));
    QCOMPARE(int(m.w->VScrollTemp.Value()), value);
    // The name is asked for again after the key, so a name computed once and then kept would fail
    // here.
    QCOMPARE(m.SpokenName(m.w->VScrollTemp), name);
    // The reading beside the thermometer says the same temperature.
    QVERIFY2(name.contains(QString::fromStdString(m.w->lblTermo.Caption()).trimmed() + " °C"),
             qPrintable(QString::fromStdString(m.w->lblTermo.Caption())));
}

void MainWindowKeyboardTest::tabReachesTheChronometersButtonsAndSpaceStartsIt() {
    MainWindow m;
    QVERIFY(m.Ready());
    // The buttons belong to the chronometer, which is opened from the tools menu first. Tab passes
    // over hidden widgets, so the walk below must not start before both are visible.
    MainWindow::Run([&m] { m.w->EinesCrono.Choose(); });
    QWidget* start = m.Widget(m.w->cmdIniciCrono);
    QWidget* close = m.Widget(m.w->cmdTancarCrono);
    QTRY_VERIFY(start->isVisible() && close->isVisible());
    m.Widget(m.w->VScrollTemp)->setFocus(Qt::TabFocusReason);
    // A set, because the walk may come round to the same control more than once.
    QSet<QWidget*> reached;
    for (int tab = 0; tab < 8; ++tab) {
        // The key goes to whichever widget holds the focus now, so the walk follows the real tab
        // chain, one step at a time.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached.insert(QApplication::focusWidget());
    }
    QVERIFY(reached.contains(start));
    QVERIFY(reached.contains(close));
    // Back on the thermometer: the chain goes round the window's few focusable controls.
    QVERIFY(reached.contains(m.Widget(m.w->VScrollTemp)));
    // The clock must be stopped here, or the check after the Space key would prove nothing.
    QVERIFY(!m.w->Crono.Enabled());
    // Space is sent straight to the start button, wherever the eight tabs left the focus.
    QTest::keyClick(start, Qt::Key_Space);
    QVERIFY(m.w->Crono.Enabled());
    // The same button stops the clock once it runs, and its spoken name has to change with it.
    QCOMPARE(m.SpokenName(m.w->cmdIniciCrono), QStringLiteral("Aturar el cronòmetre"));
}

void MainWindowKeyboardTest::commandKeysRunTheirCommandsOnlyWhileTheCommandIsAvailable() {
    MainWindow m;
    QVERIFY(m.Ready());
    // The keys are sent to the window itself and not to a control, so they can only work as keys
    // of its commands.
    FormWindow* main = m.Main();
    simulation::Solubilitat& w = *m.w;
    // Freezing waits for the water: the key of a disabled command does nothing.
    QTest::keyClick(main, Qt::Key_F5);
    // The caption still offers to freeze, which shows that F5 changed nothing.
    QCOMPARE(w.AccionsCongelar.Caption(), std::string("Congelar imatge"));
    // Ctrl+L starts the simulation's clock, and from then on freezing is available.
    QTest::keyClick(main, Qt::Key_L, Qt::ControlModifier);
    QVERIFY(w.tmrRellotge.Enabled());
    // F5 toggles: the first press stops the clock and turns the caption into the one for
    // unfreezing, the second starts it again.
    QTest::keyClick(main, Qt::Key_F5);
    QVERIFY(!w.tmrRellotge.Enabled());
    QCOMPARE(w.AccionsCongelar.Caption(), std::string("Descongelar Imatge"));
    QTest::keyClick(main, Qt::Key_F5);
    QVERIFY(w.tmrRellotge.Enabled());
    QTest::keyClick(main, Qt::Key_R, Qt::ControlModifier);
    QVERIFY(!w.tmrRellotge.Enabled());
    QVERIFY2(!w.mnuAccions.Enabled(), "the reset leaves the actions until a salt is chosen");
    QTest::keyClick(main, Qt::Key_F1);
    // The help window may not exist yet when this is first evaluated, so the null test comes
    // before the visibility test on each retry.
    QTRY_VERIFY(m.env.Windows.WindowOf(w.HelpWindow) != nullptr &&
                m.env.Windows.WindowOf(w.HelpWindow)->isVisible());
}

void MainWindowKeyboardTest::keysOfTheHelpTextStayTheTextsOwn() {
    MainWindow m;
    QVERIFY(m.Ready());
    simulation::Solubilitat& w = *m.w;
    MainWindow::Run([&w] { w.mnuAjuda.Choose(); });
    FormWindow* help = m.env.Windows.WindowOf(w.HelpWindow);
    QVERIFY(help != nullptr);
    // The cast gives null if the control is shown by another kind of widget, and the test then
    // stops at the next check.
    auto* text = qobject_cast<QPlainTextEdit*>(help->WidgetFor(w.HelpWindow.txtAjuda));
    QVERIFY(text != nullptr);
    help->activateWindow();
    text->setFocus();
    // Keys are only sent once the help window is active, so that both windows' claims on the same
    // key are settled as they are for a user.
    QVERIFY(QTest::qWaitForWindowActive(help));
    const float diameter = w.K.Diameter;
    // Ctrl+A selects the text here; in the main window it widens the ions.
    QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
    // Qt returns each paragraph break in a selection as one character, just as the plain text has
    // one newline, so equal lengths mean that everything is selected.
    QCOMPARE(text->textCursor().selectedText().size(), text->toPlainText().size());
    QCOMPARE(w.K.Diameter, diameter);
    QTest::keyClick(text, Qt::Key_R, Qt::ControlModifier);
    // A reset would have disabled this menu, so finding it enabled shows that the key never
    // reached the main window's command.
    QVERIFY2(w.mnuAccions.Enabled(), "Ctrl+R in the help text leaves the experiment alone");
}

void MainWindowKeyboardTest::f10OpensTheMenuBar() {
    MainWindow m;
    QVERIFY(m.Ready());
    QTest::keyClick(m.Main(), Qt::Key_F10);
    // The active action must be the menu that the model calls mnuArxiu, and not merely some open
    // menu.
    QTRY_COMPARE(m.Main()->menuBar()->activeAction(), m.Main()->ActionFor(m.w->mnuArxiu));
}

void MainWindowKeyboardTest::everyControlHasACatalanName() {
    MainWindow m;
    QVERIFY(m.Ready());
    simulation::Solubilitat& w = *m.w;
    // Both commands run before any name is read: one shows the chronometer's controls, the other
    // leads to the count that fills the count box.
    MainWindow::Run([&w] {
        w.EinesCrono.Choose();
        w.AccionsLiquid.Choose();
    });
    // The expected name of the count box is taken from its text, so the table must not be built
    // while that text is empty.
    QTRY_VERIFY(!w.txtNombreP.Text().empty());
    struct Case {
        const char* Control;
        // A reference, so each row points at the window's own control and the name is asked for
        // when the loop reaches it.
        const toolkit::Control& Model;
        QString Name;
    };
    const Case cases[] = {
        {"count box", w.txtNombreP, QString::fromStdString(w.txtNombreP.Text()).trimmed()},
        {"solubility box", w.txtAg, QStringLiteral("Clorur de potassi, g per litre d'aigua")},
        {"scene", w.Caja, QStringLiteral("Recipient amb el sòlid i la dissolució")},
        {"thermometer", w.VScrollTemp, QStringLiteral("Termòmetre: 20 °C")},
        {"chronometer", w.picCrono, QStringLiteral("Cronòmetre: 0 min 0 s 0 centèsimes")},
        {"seconds box", w.lblSegons, QStringLiteral("Segons: 0")},
        {"start button", w.cmdIniciCrono, QStringLiteral("Engegar el cronòmetre")},
        {"close button", w.cmdTancarCrono, QStringLiteral("Tancar el cronòmetre")},
        {"label", w.lblTempMax, QStringLiteral("Temperatura màxima")},
        {"frame", w.frSolubilitat, QString::fromStdString(w.frSolubilitat.Caption())},
    };
    for (const Case& c : cases) {
        // The message gives the control, the name found and the name expected, because one check
        // serves all the rows.
        QVERIFY2(m.SpokenName(c.Model) == c.Name,
                 qPrintable(QStringLiteral("%1: \"%2\", not \"%3\"")
                                .arg(c.Control, m.SpokenName(c.Model), c.Name)));
    }
    // The table compares the count box with its own text only, so the words in front of the number
    // are checked here.
    QVERIFY(m.SpokenName(w.txtNombreP).startsWith(QStringLiteral("Nombre total d'ions: ")));
}

// The macro supplies a main that creates the QApplication, without which no widget can be built.
QTEST_MAIN(MainWindowKeyboardTest)
#include "main_window_keyboard_test.moc"
