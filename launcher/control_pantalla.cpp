/*
 * On its timer tick, turns the window's own width into the scale kept in the shared scale object,
 * then hands over to the benchmark window and unloads itself.
 */
#include "launcher/control_pantalla.h"

#include "simulation/startup/display_scale.h"

namespace velmora::launcher {

ControlPantalla::ControlPantalla(toolkit::Services& services, LauncherScale& scale,
                                 toolkit::Form& benchmarkWindow)
    : StartupWindow(services), scale_(scale), benchmarkWindow_(benchmarkWindow) {
    SetTitleBar(false);
}

void ControlPantalla::Timer1_Timer() {
    scale_.ScaleFactor = 1;
    Label1.SetVisible(false);
    Label2.SetVisible(false);
    scale_.ScaledLayout = false;
    const simulation::DisplayScale chosen = simulation::ChooseDisplayScale(Width());
    scale_.ScaleFactor = chosen.ScaleFactor;
    scale_.ScaledLayout = chosen.ScaledLayout;
    // Stopped before the hand-over, so no later tick can show the benchmark again.
    Timer1.SetEnabled(false);
    benchmarkWindow_.Show();
    Unload();
}

} // namespace velmora::launcher
