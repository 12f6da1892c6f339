// Tarnik: the saturated-solution simulation. Wiring only: the real services, the shared state,
// the main window and the start-up window that opens it.
#include "qtview/qt_environment.h"
#include "qtview/shared_heap.h"
#include "qtview/start_checks.h"
#include "qtview/suite_folder.h"
#include "simulation/startup/start_up.h"
#include "simulation/state/shared_kinetics.h"
#include "simulation/ui/main_window_load.h"
#include "simulation/ui/solubilitat.h"
#include "suite/budget_file.h"
#include "suite/control_pantalla.h"
#include "suite/instance_key.h"

#include <QApplication>

#include <malloc.h>
#include <unistd.h>

namespace {

/// Lock and socket of the single-instance rule: one copy per user and desktop session.
velmora::qtview::QtInstanceGuard::KeyName InstanceNames() {
    const std::string session =
        velmora::suite::SessionName(QGuiApplication::platformName().toStdString(),
                                    qEnvironmentVariable("DISPLAY").toStdString(),
                                    qEnvironmentVariable("WAYLAND_DISPLAY").toStdString());
    const unsigned uid = ::getuid();
    return [session, uid](const std::string& key) {
        return velmora::suite::InstanceKey(uid, session, key);
    };
}

} // namespace

int main(int argc, char** argv) {
    // Buffers of a picture's size (the scene's rasters, 0.7 to 1 MB) go to the system and back
    // to it when freed. By default the threshold follows the largest block freed so far, so
    // after the first raster is freed the next ones stay in the heap once freed.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    velmora::qtview::ShareOneHeap();
    if (!velmora::qtview::ReadyToStart("Tarnik", argc, argv)) {
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tarnik");
    velmora::qtview::QtEnvironment env(InstanceNames());
    // Ending before the event loop returns here, so every window and form goes in order.
    env.Windows.ExitOutsideLoop = nullptr;
    velmora::simulation::SharedKinetics kinetics;
    velmora::simulation::Solubilitat mainWindow(env.Env, kinetics);
    // The documents are found from where the program lives, wherever it was started from.
    mainWindow.SuiteRoot = velmora::qtview::SuiteRoot();
    // The main window's load step refuses a second copy, but the start-up window shows first:
    // ask under the same key before it, so a second copy never maps a window. The load step
    // then gets the same answer from the guard.
    const std::string instanceKey =
        velmora::simulation::WindowClassName(mainWindow) + ":" + mainWindow.Caption();
    if (env.Instance.AnotherInstanceRuns(instanceKey)) {
        env.Instance.AskFirstToComeForward();
        return 0;
    }
    velmora::suite::ControlPantalla startup(
        env.Env, mainWindow,
        velmora::simulation::StartUpStep(kinetics, velmora::suite::DefaultBudgetPath()),
        velmora::suite::ControlPantalla::Frame::TitleBar);
    startup.Show();
    const int status = env.Windows.Ended() ? env.Windows.ExitStatus() : QApplication::exec();
    // Windows go before the forms they show.
    mainWindow.HelpWindow.Unload();
    mainWindow.SolubilityChart.Unload();
    mainWindow.IonsChart.Unload();
    mainWindow.Unload();
    startup.Unload();
    return status;
}
