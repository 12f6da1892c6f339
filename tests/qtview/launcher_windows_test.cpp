// The launcher's two windows in the real view: what the user's pointer and the window
// manager's close do to them.
#include "launcher/launcher_scale.h"
#include "launcher/velmora.h"
#include "qtview/form_window.h"
#include "qtview/qt_environment.h"

#include <QCloseEvent>
#include <QFile>
#include <QLabel>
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

    bool Open() {
        env.Windows.ExitOutsideLoop = nullptr;
        QFile file(budget);
        if (!file.open(QIODevice::WriteOnly) || file.write(" .07\r\n 150\r\n") != 12) {
            return false;
        }
        file.close();
        menu = std::make_unique<launcher::Velmora>(env.Env, scale, suite.path().toStdString(),
                                                   budget.toStdString());
        menu->Show();
        window = env.Windows.WindowOf(*menu);
        return window != nullptr && QTest::qWaitForWindowExposed(window);
    }
};

} // namespace

class LauncherWindowsTest : public QObject {
    Q_OBJECT
  private slots:
    void closingTheMenuWindowDeletesTheBudgetFileAndEndsTheProgram();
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

QTEST_MAIN(LauncherWindowsTest)
#include "launcher_windows_test.moc"
