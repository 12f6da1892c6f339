#pragma once
#include "toolkit/controls.h"
#include "toolkit/form.h"
#include "toolkit/services.h"

namespace velmora::simulation {

/// The start-up window both programs open first: maximised, so that its width is the screen's,
/// with a 1 ms timer whose first tick does the program's start-up and two labels that are never
/// shown. Each program derives its own window and gives the tick its work.
class StartupWindow : public toolkit::Form {
  public:
    /// 1 ms, enabled from the start: the start-up runs as soon as the message loop does, once.
    toolkit::Timer& Timer1;
    /// Never shown: hidden from the start and again on the first tick.
    toolkit::Label& Label1;
    toolkit::Label& Label2;

    /// Maximises the window, so that its width is the screen's.
    void Form_Load();
    /// The program's start-up; it disables Timer1 and unloads the window.
    virtual void Timer1_Timer() = 0;

  protected:
    explicit StartupWindow(toolkit::Services& services);
};

} // namespace velmora::simulation
