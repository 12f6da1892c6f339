/*
 * Holds the start-up window's constructor, its two handlers and the helper KeepScale. The
 * constructor stores the step and the next window, then wires the handlers, so the real work waits
 * for the first tick. Form_Load has to maximise the window before that tick, because the tick
 * chooses the scale from Width(). The step runs before next_ is shown, since the next window may
 * read the scale while it loads.
 */
#include "suite/control_pantalla.h"

#include "suite/palette.h"

#include <string>
#include <utility>

namespace velmora::suite {

namespace {

void DesignLabel(toolkit::Label& label, const std::string& caption, float left, float top,
                 float width) {
    label.SetVisible(false);
    label.SetFont({"MS Sans Serif", 13.5f, false, true});
    label.SetForeColor(DarkBlueText);
    label.SetBackColor(StartupBack);
    label.Move(left, top, width, 360);
    label.SetAutoSize(true);
    label.SetCaption(caption);
}

} // namespace

ControlPantalla::ControlPantalla(toolkit::Services& services, toolkit::Form& next, StartUpStep step,
                                 Frame frame)
    : toolkit::Form(services, "ControlPantalla"), Timer1(Add<toolkit::Timer>("Timer1")),
      Label1(Add<toolkit::Label>("Label1")), Label2(Add<toolkit::Label>("Label2")), next_(next),
      step_(std::move(step)) {
    SetBackColor(StartupBack);
    SetDesignSize(9930, 8085);
    if (frame == Frame::NoTitleBar) {
        SetTitleBar(false);
    }
    DesignLabel(Label1,
                ".............Detectant configuració de pantalla.............................", 600,
                2160, 7545);
    DesignLabel(
        Label2,
        ".............Calculant el nombre òptim de partícules .............................", 1080,
        2640, 8355);
    Timer1.SetInterval(1);
    Timer1.SetEnabled(true);
    Timer1.Tick = [this] { Timer1_Timer(); };
    Load = [this] { Form_Load(); };
}

void ControlPantalla::Form_Load() {
    SetState(toolkit::WindowState::Maximized);
}

void ControlPantalla::Timer1_Timer() {
    Label1.SetVisible(false);
    Label2.SetVisible(false);
    const DisplayScale chosen = ChooseDisplayScale(Width());
    // An empty step is allowed; calling an empty std::function would throw std::bad_function_call.
    if (step_) {
        step_(chosen);
    }
    Timer1.SetEnabled(false);
    next_.Show();
    Unload();
}

ControlPantalla::StartUpStep KeepScale(DisplayScale& scale) {
    // The step keeps a reference, so the caller's `scale` must outlive it.
    return [&scale](const DisplayScale& chosen) { scale = chosen; };
}

} // namespace velmora::suite
