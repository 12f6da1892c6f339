#pragma once
#include "launcher/launcher_scale.h"
#include "toolkit/controls.h"
#include "toolkit/form.h"
#include "toolkit/services.h"

namespace velmora::launcher {

/// The launcher's start-up window: it opens maximised, and on its first timer tick it chooses
/// the display scale from its own width, shows the benchmark window and unloads itself. It
/// shows nothing of its own.
class ControlPantalla : public toolkit::Form {
  public:
    /// `scale` receives the display scale; `benchmarkWindow` is shown on the first tick (its
    /// load step runs then).
    ControlPantalla(toolkit::Services& services, LauncherScale& scale,
                    toolkit::Form& benchmarkWindow);

    /// 1 ms, enabled from the start: the start-up runs as soon as the message loop does, once.
    toolkit::Timer& Timer1;
    /// Never shown: hidden from the start and again on the first tick.
    toolkit::Label& Label1;
    toolkit::Label& Label2;

    /// Maximises the window, so that its width is the screen's.
    void Form_Load();
    /// Sets the scale before the benchmark window's load step runs; the menu window, which
    /// the benchmark shows later, reads it.
    void Timer1_Timer();

  private:
    LauncherScale& scale_;
    toolkit::Form& benchmarkWindow_;
};

} // namespace velmora::launcher
