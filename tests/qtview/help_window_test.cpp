// The help window over the real main window: placed and zoomed with it, its text editable, one
// window at a time.
#include "qtview/form_window.h"
#include "qtview/qt_environment.h"
#include "qtview/qt_mapping.h"
#include "simulation/state/shared_kinetics.h"
#include "simulation/ui/help_text.h"
#include "simulation/ui/solubilitat.h"
#include "tests/qtview/shown_main_window.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QtTest>

#include <memory>

using namespace velmora;
using qtview::FormWindow;

namespace {

/// The main window shown maximised; its help command is chosen as the menu does.
struct MainWindow : support::ShownMainWindow {
    using ShownMainWindow::ShownMainWindow;
    void ChooseHelp() {
        Run([this] { w->mnuAjuda.Choose(); });
    }
};

QPlainTextEdit* TextOf(const MainWindow& m) {
    return qobject_cast<QPlainTextEdit*>(m.Help()->WidgetFor(m.w->HelpWindow.txtAjuda));
}

} // namespace

class HelpWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void standsOverTheMainWindowAtItsZoom_data();
    void standsOverTheMainWindowAtItsZoom();
    void textIsEditableAndKeptUntilTheWindowCloses();
};

void HelpWindowTest::standsOverTheMainWindowAtItsZoom_data() {
    QTest::addColumn<float>("scale");
    QTest::newRow("800 pixels") << 0.78125f;
    QTest::newRow("1152 pixels") << 1.125f;
}

void HelpWindowTest::standsOverTheMainWindowAtItsZoom() {
    QFETCH(float, scale);
    MainWindow m(scale);
    QTRY_VERIFY(m.Main()->isVisible() && m.Main()->isMaximized());
    m.ChooseHelp();
    FormWindow* help = m.Help();
    QVERIFY(help != nullptr);
    QTRY_VERIFY(help->isVisible());
    const double zoom = m.Main()->Zoom();
    QCOMPARE(help->Zoom(), zoom);
    // The whole window, frame included, covers the twips it was given over the main window's
    // client area.
    const simulation::frmAjuda& form = m.w->HelpWindow;
    const QRect expected =
        qtview::ToPixels(form.Left(), form.Top(), form.Width(), form.Height(), zoom)
            .translated(m.Main()->Canvas()->mapToGlobal(QPoint(0, 0)));
    QTRY_COMPARE(help->frameGeometry(), expected);
    QCOMPARE(help->minimumSize(), help->maximumSize());
    QCOMPARE(help->windowTitle(), QString("Ajuda"));
    QVERIFY(!(help->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(!(help->windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(help->windowFlags() & Qt::WindowCloseButtonHint);
    // Closing the main window ends the program even while the help stays open.
    QVERIFY(!help->testAttribute(Qt::WA_QuitOnClose));
    QVERIFY(m.Main()->testAttribute(Qt::WA_QuitOnClose));

    QPlainTextEdit* text = TextOf(m);
    QVERIFY(text != nullptr);
    QCOMPARE(text->geometry(),
             qtview::ToPixels(0, 0, form.txtAjuda.Width(), form.txtAjuda.Height(), zoom));
    QCOMPARE(text->font().pixelSize(), qtview::FontPixelSize(10 * scale, zoom));
    QCOMPARE(text->font().family(), qtview::FaceFor("Arial"));
    QCOMPARE(text->palette().color(QPalette::Base), QColor(250, 235, 255));
    QCOMPARE(text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(text->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // The text is longer than the window: the scroll bar reaches it.
    QTRY_VERIFY(text->verticalScrollBar()->maximum() > 0);
}

void HelpWindowTest::textIsEditableAndKeptUntilTheWindowCloses() {
    MainWindow m(1.0f);
    m.ChooseHelp();
    QTRY_VERIFY(m.Help() != nullptr && m.Help()->isVisible());
    FormWindow* first = m.Help();
    QPlainTextEdit* text = TextOf(m);
    QVERIFY(!text->isReadOnly());
    QVERIFY(text->focusPolicy() != Qt::NoFocus);
    QVERIFY(text->toPlainText().startsWith("\nArxiu (Alt -A):\n\n-- Document de text: \n"));
    QVERIFY(!text->toPlainText().contains('\r'));

    // What the user types reaches the model, its lines joined by CR LF again.
    QTextCursor end = text->textCursor();
    end.movePosition(QTextCursor::End);
    text->setTextCursor(end);
    text->insertPlainText("\nNotes meves");
    const std::string typed = simulation::HelpText() + "\r\nNotes meves";
    QCOMPARE(m.w->HelpWindow.txtAjuda.Text(), typed);
    // A change of the box's properties redraws it and keeps the edit.
    FormWindow::Dispatch([&] { m.w->HelpWindow.txtAjuda.SetFontSize(12); });
    QVERIFY(text->toPlainText().endsWith("\nNotes meves"));

    // The help command again: the same window, with the edit.
    m.ChooseHelp();
    QCOMPARE(m.Help(), first);
    QVERIFY(TextOf(m)->toPlainText().endsWith("\nNotes meves"));

    // Closed by the user, then opened again: a new window with the help text as it was made.
    const QPointer<FormWindow> closed(first);
    first->close();
    QVERIFY(!m.w->HelpWindow.Loaded());
    QTRY_VERIFY(closed.isNull());
    m.ChooseHelp();
    QTRY_VERIFY(m.Help() != nullptr && m.Help()->isVisible());
    QCOMPARE(m.w->HelpWindow.txtAjuda.Text(), simulation::HelpText());
    QVERIFY(!TextOf(m)->toPlainText().contains("Notes meves"));
}

QTEST_MAIN(HelpWindowTest)
#include "help_window_test.moc"
