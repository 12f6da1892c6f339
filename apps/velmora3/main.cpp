// Velmora3: the launcher. Wiring only: the real services, then the menu window, the benchmark
// that opens it and the start-up window that opens the benchmark.
#include "launcher/optim_boles.h"
#include "launcher/velmora.h"
#include "qtview/qt_environment.h"
#include "qtview/shared_heap.h"
#include "qtview/start_checks.h"
#include "qtview/suite_folder.h"
#include "suite/budget_file.h"
#include "suite/control_pantalla.h"

#include <QApplication>
#include <QIcon>
#include <QString>

int main(int argc, char** argv) {
    velmora::qtview::ShareOneHeap();
    if (!velmora::qtview::ReadyToStart("Velmora3", argc, argv)) {
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName("Velmora3");
    QApplication::setWindowIcon(
        QIcon(QString::fromStdString(velmora::qtview::SuiteFolder() + "/Ma.png")));
    velmora::qtview::QtEnvironment env;
    // Ending before the event loop returns here, so every window and form goes in order.
    env.Windows.ExitOutsideLoop = nullptr;
    const std::string budgetPath = velmora::suite::DefaultBudgetPath();
    velmora::launcher::LauncherScale scale;
    velmora::launcher::Velmora menu(env.Env, scale, velmora::qtview::SuiteRoot(), budgetPath);
    velmora::launcher::Optim_Boles bench(env.Env, menu, budgetPath);
    velmora::suite::ControlPantalla startup(env.Env, bench, velmora::suite::KeepScale(scale),
                                            velmora::suite::ControlPantalla::Frame::NoTitleBar);
    startup.Show();
    const int status = env.Windows.Ended() ? env.Windows.ExitStatus() : QApplication::exec();
    // Windows go before the forms they show.
    startup.Unload();
    bench.Unload();
    menu.Unload();
    return status;
}
