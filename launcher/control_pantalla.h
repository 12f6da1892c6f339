#pragma once
#include "launcher/launcher_scale.h"
#include "simulation/startup/startup_window.h"
#include "toolkit/form.h"
#include "toolkit/services.h"

namespace velmora::launcher {

/// The launcher's start-up window: it opens maximised, and on its first timer tick it chooses
/// the display scale from its own width, shows the benchmark window and unloads itself. It
/// shows nothing of its own.
class ControlPantalla final : public simulation::StartupWindow {
  public:
    /// `scale` receives the display scale; `benchmarkWindow` is shown on the first tick (its
    /// load step runs then).
    ControlPantalla(toolkit::Services& services, LauncherScale& scale,
                    toolkit::Form& benchmarkWindow);

    /// Sets the scale before the benchmark window's load step runs; the menu window, which
    /// the benchmark shows later, reads it.
    void Timer1_Timer() override;

  private:
    LauncherScale& scale_;
    toolkit::Form& benchmarkWindow_;
};

} // namespace velmora::launcher
