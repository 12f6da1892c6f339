/*
 * Builds the window that carries the start-up. The constructor sets the colours, the design size
 * and two hidden labels, then ties the timer and the load event to the window's own methods.
 * Loading maximises it, and the timer tick hands control to the derived class.
 */
#include "simulation/startup/startup_window.h"

#include "toolkit/colour.h"

#include <string>

namespace velmora::simulation {

namespace {

// The hexadecimal form lists blue, green, red, so FF is the last argument here.
constexpr toolkit::Colour WindowBack = toolkit::Rgb(192, 192, 255); // &H00FFC0C0&
constexpr toolkit::Colour LabelText = toolkit::Rgb(0, 0, 192);      // &H00C00000&

void DesignLabel(toolkit::Label& label, const std::string& caption, float left, float top,
                 float width) {
    label.SetVisible(false);
    label.SetFont({"MS Sans Serif", 13.5f, false, true});
    label.SetForeColor(LabelText);
    label.SetBackColor(WindowBack);
    label.Move(left, top, width, 360);
    label.SetAutoSize(true);
    label.SetCaption(caption);
}

} // namespace

StartupWindow::StartupWindow(toolkit::Services& services)
    : toolkit::Form(services, "ControlPantalla"), Timer1(Add<toolkit::Timer>("Timer1")),
      Label1(Add<toolkit::Label>("Label1")), Label2(Add<toolkit::Label>("Label2")) {
    SetBackColor(WindowBack);
    SetDesignSize(9930, 8085);
    DesignLabel(Label1,
                ".............Detectant configuració de pantalla.............................", 600,
                2160, 7545);
    DesignLabel(
        Label2,
        ".............Calculant el nombre òptim de partícules .............................", 1080,
        2640, 8355);
    Timer1.SetInterval(1);
    Timer1.SetEnabled(true);
    // Timer1_Timer is pure virtual here; called at a tick, after construction, it reaches the
    // derived override. The lambda keeps this, so the window must not move.
    Timer1.Tick = [this] { Timer1_Timer(); };
    Load = [this] { Form_Load(); };
}

void StartupWindow::Form_Load() {
    SetState(toolkit::WindowState::Maximized);
}

} // namespace velmora::simulation
