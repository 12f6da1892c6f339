#pragma once
#include "suite/display_scale.h"
#include "toolkit/controls.h"
#include "toolkit/form.h"
#include "toolkit/services.h"

#include <functional>

namespace velmora::suite {

/// The start-up window each program opens first: maximised, so that its width is the
/// screen's, with a 1 ms timer whose first tick chooses the display scale from that width,
/// hands it to the program, shows the program's next window and unloads the start-up window.
/// Its two labels are never shown.
class ControlPantalla final : public toolkit::Form {
  public:
    /// What a program does with the chosen scale on the first tick, before `next` is shown:
    /// the launcher keeps it, the simulation also sizes its crystal from the budget file.
    using StartUpStep = std::function<void(const DisplayScale& chosen)>;

    /// How the window is framed: the launcher's shows no title bar, the simulation's does.
    enum class Frame { TitleBar, NoTitleBar };

    /// `next` is shown on the first tick (its load step runs then), right after `step`.
    ControlPantalla(toolkit::Services& services, toolkit::Form& next, StartUpStep step,
                    Frame frame);

    /// 1 ms, enabled from the start: the start-up runs as soon as the message loop does, once.
    toolkit::Timer& Timer1;
    /// Never shown: hidden from the start and again on the first tick.
    toolkit::Label& Label1;
    toolkit::Label& Label2;

    /// Maximises the window, so that its width is the screen's.
    void Form_Load();
    /// The whole start-up: hides the labels, chooses the scale from the window's width, runs
    /// the program's step, disables Timer1, shows the next window and unloads this one.
    void Timer1_Timer();

  private:
    toolkit::Form& next_;
    StartUpStep step_;
};

/// A StartUpStep that only keeps the chosen scale in `scale`.
ControlPantalla::StartUpStep KeepScale(DisplayScale& scale);

} // namespace velmora::suite
