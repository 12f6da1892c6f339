// Tarnik: the saturated-solution simulation. Wiring only: the real services, the shared state,
// the main window and the start-up window that opens it.
#include "qtview/qt_environment.h"
#include "simulation/startup/control_pantalla.h"
#include "simulation/state/budget_file.h"
#include "simulation/state/shared_kinetics.h"
#include "simulation/ui/solubilitat.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tarnik");
    velmora::qtview::QtEnvironment env;
    velmora::simulation::SharedKinetics kinetics;
    velmora::simulation::Solubilitat mainWindow(env.Env, kinetics);
    velmora::simulation::ControlPantalla startup(env.Env, kinetics, mainWindow,
                                                 velmora::simulation::DefaultBudgetPath());
    startup.Show();
    const int status = env.Windows.Ended() ? 0 : QApplication::exec();
    // Windows go before the forms they show.
    mainWindow.Unload();
    startup.Unload();
    return status;
}
