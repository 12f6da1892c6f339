#pragma once
#include "launcher/particle_box.h"
#include "toolkit/controls.h"
#include "toolkit/form.h"
#include "toolkit/services.h"

#include <cstdint>
#include <string>

namespace velmora::launcher {

/// The benchmark window: it animates a particle box, starting with 50 particles, and adds 10
/// at a time while 10 timer ticks keep within 10 x TickAllowance. When they no longer do, or
/// 400 particles have passed, it writes the count to the particle budget file, shows the menu
/// window and hides itself. `lblPunts` grows by one square per raise, as a progress bar.
class Optim_Boles : public toolkit::Form {
  public:
    /// `menuWindow` is shown once, when the benchmark ends; `budgetPath` is where the particle
    /// budget file is written.
    Optim_Boles(toolkit::Services& services, toolkit::Form& menuWindow, std::string budgetPath);

    /// The particle canvas, 8000 x 8000 at 360, 768, in the window's background colour.
    toolkit::PictureBox& Caja;
    /// 50 ms, running from load until the benchmark ends.
    toolkit::Timer& tmrRelloOptim;
    /// "Optimitzant el nombre de partícules  ".
    toolkit::Label& lblOptim;
    /// A row of "n" in the symbol font Wingdings, in which each "n" is a filled square; one
    /// more per raise of the count.
    toolkit::Label& lblPunts;
    /// The benchmark's gas.
    ParticleBox Gas;

    /// Allowed time per tick in seconds (0.07); ten ticks may take 10 x TickAllowance.
    float TickAllowance = 0;
    /// Monotonic clock reading, in seconds, at the start of the current measuring period. The
    /// period is measured on the monotonic clock, never on the time of day, so a period that
    /// spans midnight is measured like any other.
    double PeriodStart = 0;
    /// Ticks since the current period began.
    std::int16_t TickCounter = 0;

    /// Sets up the window, the gas with 50 particles and the first period.
    void Form_Load();
    /// Every 10 ticks, checks the period: within the allowance and at most 390 particles,
    /// raises the count by 10 and re-seeds; otherwise writes the budget file, stops, shows
    /// the menu window and hides. Then steps the gas, also on the tick that ends.
    void tmrRelloOptim_Timer();

  private:
    toolkit::Form& menuWindow_;
    std::string budgetPath_;
};

} // namespace velmora::launcher
