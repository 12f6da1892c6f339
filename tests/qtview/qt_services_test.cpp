/*
 * Runs the Qt services behind the toolkit's forms with real widgets and checks what a user would
 * see: error texts, timer ticks, label sizes, window states, the pointer and message boxes. Where
 * forms are needed, a test builds a QtEnvironment, creates forms on its Env and finds the widgets
 * through the FormWindow of each form. Sizes in the model are in units of which 15 make a pixel at
 * zoom 1, so expected pixel sizes are the design sizes divided by 15. The tests of EndProgram need
 * care, because ending the program affects the event loops of the whole process.
 */
#include "qtview/form_window.h"
#include "qtview/qt_environment.h"

#include <QEventLoop>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <optional>

using namespace velmora;
using namespace velmora::toolkit;
using qtview::FormWindow;

// QtTest runs the slots in the order of their declaration, so moving one here changes what has
// already happened in the process.
class QtServicesTest : public QObject {
    Q_OBJECT
  private slots:
    void openingAMissingDocumentFailsWithItsPath();
    void startProgramReportsWhyItFailed_data();
    void startProgramReportsWhyItFailed();
    void timerTicksUntilDisabledAndEachTickSyncsTheWindows();
    void autoSizeLabelsFitTheirCaption_data();
    void autoSizeLabelsFitTheirCaption();
    void glyphCaptionsMeasureOneSquarePerLetter();
    void showFormOpensTheWindowAsTheFormsStateAsks();
    void endProgramBeforeTheLoopExitsAndShowsNothingMore();
    void applicationPointerOverridesAndRestores();
    void messageBoxShowsTextTitleAndIcon();
    // Last: once the program has ended, no event loop of the process runs again.
    void endProgramInsideTheLoopLeavesItWithTheStatus();
};

void QtServicesTest::openingAMissingDocumentFailsWithItsPath() {
    qtview::QtShell shell;
    const Result r = shell.OpenDocument("/no/such/folder/Informe.rtf");
    QVERIFY(!r.Ok);
    QCOMPARE(QString::fromStdString(r.Error),
             QString("No s'ha trobat el document: /no/such/folder/Informe.rtf"));
}

void QtServicesTest::startProgramReportsWhyItFailed_data() {
    QTest::addColumn<QString>("program"); // "@" stands for a scratch folder
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("error"); // empty: it starts
    // Begins the messages for a start that fails although the program's path is not reported as
    // missing.
    const QString cannot = "No s'ha pogut iniciar el programa: ";
    QTest::newRow("runs") << "/bin/true"
                          << "@"
                          << "";
    // The folder exists here, so the message names only the program; the next row adds a sentence
    // about the folder that is missing.
    QTest::newRow("missing program") << "@/Tarnik"
                                     << "@"
                                     << "No s'ha trobat el programa: @/Tarnik";
    QTest::newRow("missing folder of the program")
        << "@/Arxius_velmora/Tarnik"
        << "@"
        << "No s'ha trobat el programa: @/Arxius_velmora/Tarnik. No existeix la carpeta "
           "@/Arxius_velmora.";
    QTest::newRow("a folder, not a file")
        << "@/carpeta"
        << "@" << cannot + "@/carpeta. És una carpeta, no un fitxer.";
    QTest::newRow("not executable")
        << "@/sense_permis"
        << "@" << cannot + "@/sense_permis. El fitxer no té permís d'execució.";
    QTest::newRow("not a program")
        << "@/no_programa"
        << "@"
        << cannot + "@/no_programa. El fitxer no és un programa que aquest ordinador pugui "
                    "executar.";
    // The program itself is fine, so the message has to blame the working folder.
    QTest::newRow("missing working folder")
        << "/bin/true"
        << "@/no_hi_es" << cannot + "/bin/true. No existeix la carpeta de treball @/no_hi_es.";
}

void QtServicesTest::startProgramReportsWhyItFailed() {
    QFETCH(QString, program);
    QFETCH(QString, folder);
    QFETCH(QString, error);
    QTemporaryDir scratch;
    QVERIFY(QDir(scratch.path()).mkdir("carpeta"));
    const auto writeFile = [&](const char* name, const QByteArray& bytes, bool executable) {
        QFile f(scratch.filePath(name));
        // A failed check here leaves only this lambda, but the test is still recorded as failed.
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        // Permissions are set in full and not added to, so a file that is not meant to run has no
        // execute bit.
        QFileDevice::Permissions p = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        if (executable) {
            p |= QFileDevice::ExeOwner;
        }
        QVERIFY(f.setPermissions(p));
    };
    // A correct script that would run if it had the permission, so the permission is the only
    // possible reason.
    writeFile("sense_permis", "#!/bin/sh\nexit 0\n", false);
    // The reverse case: it may be executed, but its bytes are neither a script's first line nor
    // the header of an executable.
    writeFile("no_programa", QByteArray(64, '\x7f'), true);
    // Takes the text by value because replace changes it in place. The expected error passes
    // through it too, as it contains the scratch path.
    const auto place = [&](QString text) { return text.replace("@", scratch.path()); };
    qtview::QtShell shell;
    const Result r = shell.StartProgram(place(program).toStdString(), place(folder).toStdString());
    // An empty error in the table means that the start must succeed.
    QCOMPARE(r.Ok, error.isEmpty());
    QCOMPARE(QString::fromStdString(r.Error), place(error));
}

void QtServicesTest::timerTicksUntilDisabledAndEachTickSyncsTheWindows() {
    qtview::QtEnvironment env;
    Form form(env.Env, "frmRellotge");
    Label& count = form.Add<Label>("lblCompte");
    count.Move(150, 150, 1500, 300);
    Timer& clock = form.Add<Timer>("tmrRellotge");
    int ticks = 0;
    // The handler changes only the model and never calls Sync, so a caption that reaches the
    // widget shows that the tick did the syncing.
    clock.Tick = [&] {
        ++ticks;
        count.SetCaption(std::to_string(ticks));
        if (ticks == 3) {
            // The timer is switched off from inside its own tick, which must also disarm the one
            // behind it.
            clock.SetEnabled(false);
        }
    };
    clock.SetInterval(5);
    clock.SetEnabled(true);
    form.Show();
    FormWindow* window = env.Windows.WindowOf(form);
    QVERIFY(window != nullptr);
    QVERIFY(env.Timers.IsArmed(clock));
    // The test looks at the widget's text and not at the model's caption.
    auto* label = qobject_cast<QLabel*>(window->WidgetFor(count));
    QTRY_COMPARE(label->text(), QString("3"));
    QVERIFY(!env.Timers.IsArmed(clock));
    // Thirty milliseconds are six intervals of 5 ms, enough for a timer that still ran to be
    // noticed.
    QTest::qWait(30);
    QCOMPARE(ticks, 3);
}

void QtServicesTest::autoSizeLabelsFitTheirCaption_data() {
    QTest::addColumn<QString>("face");
    QTest::addColumn<float>("points");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<double>("zoom");
    const struct {
        const char* Name;
        const char* Face;
        float Points;
        bool Bold, Italic;
    } fonts[] = {
        {"MS Sans Serif 8.25", "MS Sans Serif", 8.25f, false, false},
        {"MS Sans Serif 9.75 bold", "MS Sans Serif", 9.75f, true, false},
        {"Arial 12 bold italic", "Arial", 12.0f, true, true},
        {"Arial 32", "Arial", 32.0f, false, false},
    };
    // Four fonts at three zooms give twelve rows; 1.05 is there because it scales text to awkward
    // sizes.
    for (double zoom : {1.0, 1.05, 1.4}) {
        for (const auto& f : fonts) {
            QTest::addRow("%s, zoom %g", f.Name, zoom)
                << QString(f.Face) << f.Points << f.Bold << f.Italic << zoom;
        }
    }
}

void QtServicesTest::autoSizeLabelsFitTheirCaption() {
    QFETCH(QString, face);
    QFETCH(float, points);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(double, zoom);
    qtview::QtEnvironment env;
    Form form(env.Env, "frmMida");
    form.SetDesignSize(15000, 6000);
    Label& label = form.Add<Label>("lblRadionic");
    label.SetFont({face.toStdString(), points, bold, italic});
    label.SetAutoSize(true);
    label.SetCaption("Radis iònics (Å): K 1.33");
    // The size is worked out in the model before any window exists, and the widget will later have
    // to live with it.
    QVERIFY(label.Width() > 0 && label.Height() > 0);
    FormWindow window(form);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The design of 15000 by 6000 is 1000 by 400 pixels, so zoom 1.05 asks for 1050 by 420.
    const QSize client(qRound(1000 * zoom), qRound(400 * zoom));
    // What the window has beyond its canvas, such as a menu bar, is added to the height so that
    // the canvas gets exactly the wanted size.
    window.resize(client.width(), client.height() + window.height() - window.Canvas()->height());
    QTRY_COMPARE(window.Canvas()->size(), client);
    QVERIFY(qFuzzyCompare(window.Zoom(), zoom));
    QWidget* shown = window.WidgetFor(label);
    const QSize needed = shown->sizeHint();
    // One pixel is allowed for rounding when the label's place is scaled.
    QVERIFY2(needed.width() <= shown->width() + 1 && needed.height() <= shown->height() + 1,
             qPrintable(QString("needs %1x%2, has %3x%4")
                            .arg(needed.width())
                            .arg(needed.height())
                            .arg(shown->width())
                            .arg(shown->height())));
}

void QtServicesTest::glyphCaptionsMeasureOneSquarePerLetter() {
    qtview::QtTextMetrics metrics;
    const FontSpec glyphs{"Wingdings", 18, true, false};
    const TextSize one = metrics.Measure(glyphs, "n");
    QVERIFY(one.Width > 0);
    // 18 points are 24 pixels: each square takes the glyph's 0.68 em, whole pixels for the row.
    for (const int n : {5, 36}) {
        const TextSize row = metrics.Measure(glyphs, std::string(n, 'n'));
        QCOMPARE(row.Height, one.Height);
        // Five letters: 5 × 0.68 × 24 = 81.6, rounded up to 82 pixels, or 1230 units. Rounding
        // each letter up first would give 5 × 17 = 85 pixels, so only the whole row may be
        // rounded.
        QCOMPARE(row.Width, std::ceil(n * 0.68f * 24) * 15);
    }
}

void QtServicesTest::showFormOpensTheWindowAsTheFormsStateAsks() {
    qtview::QtEnvironment env;
    Form normal(env.Env, "frmNormal");
    normal.SetDesignSize(6000, 4500);
    normal.Move(1500, 750, 6000, 4500);
    // The menu bar makes the window taller than its canvas, which shows whether the form's size is
    // applied to the right one.
    normal.AddMenu("mnuArxiu", "&Arxiu");
    Form maximised(env.Env, "frmMaxim");
    maximised.SetDesignSize(9000, 6000);
    // The state is set while the form loads, and the window must already open with it.
    maximised.Load = [&] { maximised.SetState(WindowState::Maximized); };
    normal.Show();
    maximised.Show();
    FormWindow* n = env.Windows.WindowOf(normal);
    FormWindow* m = env.Windows.WindowOf(maximised);
    QVERIFY(n != nullptr && m != nullptr);
    QVERIFY(n->isVisible() && !n->isMaximized());
    // The form's size is its client area, below the menu bar: the design fits at zoom 1.
    QTRY_COMPARE(n->Canvas()->size(), QSize(400, 300));
    QCOMPARE(n->Zoom(), 1.0);
    QTRY_VERIFY(m->isMaximized());
    // Restored, a maximised window takes its design size.
    m->showNormal();
    QTRY_COMPARE(m->Canvas()->size(), QSize(600, 400));
    QCOMPARE(m->Zoom(), 1.0);

    normal.Unload();
    QVERIFY(env.Windows.WindowOf(normal) == nullptr);
    QVERIFY(!n->isVisible());
}

void QtServicesTest::endProgramBeforeTheLoopExitsAndShowsNothingMore() {
    qtview::QtEnvironment env;
    std::optional<int> exited;
    // Records the status and returns, so the test goes on where a real exit would end the process.
    // An empty optional means that no exit was asked for, which a plain 0 could not express.
    env.Windows.ExitOutsideLoop = [&](int status) { exited = status; };
    Form first(env.Env, "frmPrimer");
    Form second(env.Env, "frmSegon");
    first.Show();
    QVERIFY(env.Windows.WindowOf(first)->isVisible());
    first.EndProgram(4);
    QCOMPARE(exited, std::optional<int>(4));
    QVERIFY(!env.Windows.WindowOf(first)->isVisible());
    second.Show();
    // After the end a form gets no window at all, not even a hidden one.
    QVERIFY(env.Windows.WindowOf(second) == nullptr);

    // Without an exit of its own the host only marks the end: a load step that ends the
    // program opens no window, and the caller returns the status instead of running the loop.
    qtview::QtEnvironment quiet;
    quiet.Windows.ExitOutsideLoop = nullptr;
    Form refused(quiet.Env, "Solubilitat");
    // The program ends while Show is still loading the form, so Show must check for the end before
    // it opens the window.
    refused.Load = [&] { refused.EndProgram(0); };
    refused.Show();
    QVERIFY(quiet.Windows.Ended());
    QCOMPARE(quiet.Windows.ExitStatus(), 0);
    QVERIFY(quiet.Windows.WindowOf(refused) == nullptr);
}

void QtServicesTest::endProgramInsideTheLoopLeavesItWithTheStatus() {
    qtview::QtEnvironment env;
    bool exitedOutside = false;
    env.Windows.ExitOutsideLoop = [&](int) { exitedOutside = true; };
    // A zero timer fires only once the loop below is running, so the end comes from inside it.
    QTimer::singleShot(0, [&] { env.Windows.EndProgram(3); });
    QEventLoop loop;
    // A safeguard: if the end never reaches the loop, it leaves with -1 after five seconds and the
    // comparison fails instead of hanging. The loop is the timer's context, so a late timer cannot
    // touch a destroyed loop.
    QTimer::singleShot(5000, &loop, [&] { loop.exit(-1); });
    QCOMPARE(loop.exec(), 3);
    // Inside a loop the status travels through exec, and the exit meant for use outside it stays
    // unused.
    QVERIFY(!exitedOutside);
}

void QtServicesTest::applicationPointerOverridesAndRestores() {
    qtview::QtWindowHost host;
    host.SetApplicationPointer(MousePointer::Hourglass);
    QVERIFY(QGuiApplication::overrideCursor() != nullptr);
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // Qt keeps override cursors on a stack. The second pointer has to replace the first, or the
    // single return to Default would leave one behind and the last check would fail.
    host.SetApplicationPointer(MousePointer::Cross);
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::CrossCursor);
    host.SetApplicationPointer(MousePointer::Default);
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
}

void QtServicesTest::messageBoxShowsTextTitleAndIcon() {
    qtview::QtMessageBox messages;
    QString text, title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Show does not return until the box is closed, so a timer that runs within the box's own loop
    // has to read it and close it.
    QTimer poll;
    connect(&poll, &QTimer::timeout, [&] {
        // No modal widget may be up at the first ticks; the cast then gives null and the next tick
        // tries again.
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            text = box->text();
            title = box->windowTitle();
            icon = box->icon();
            // Accepting closes the box and lets Show return, so the texts and the icon are copied
            // first.
            box->accept();
        }
    });
    poll.start(10);
    messages.Show("No s'ha trobat el document", "Tarnik", MessageIcon::Critical);
    QCOMPARE(text, QString("No s'ha trobat el document"));
    QCOMPARE(title, QString("Tarnik"));
    QCOMPARE(icon, QMessageBox::Critical);
}

QTEST_MAIN(QtServicesTest)
#include "qt_services_test.moc"
