#pragma once
#include "simulation/startup/startup_window.h"
#include "simulation/state/shared_kinetics.h"
#include "toolkit/form.h"
#include "toolkit/services.h"

#include <cstdint>
#include <string>

namespace velmora::simulation {

/// Ions along a crystal edge for a particle budget: the square root of the budget rounded
/// half to even, made odd by adding 1, then held to 7..15. 0 to 56 give 7, 57 to 90 give 9,
/// 91 to 132 give 11, 133 to 182 give 13, 183 and above give 15. A negative budget counts as
/// none (7).
std::int16_t PerSideFromBudget(std::int16_t budget);

/// The simulation's start-up window: it opens maximised, and on its first timer tick it
/// chooses the display scale from its own width, sizes the crystal from the particle budget
/// file, shows the main window and unloads itself. It shows nothing of its own.
class ControlPantalla final : public StartupWindow {
  public:
    /// `mainWindow` is shown on the first tick (its load step runs then); `budgetPath` is the
    /// particle budget file to read.
    ControlPantalla(toolkit::Services& services, SharedKinetics& kinetics,
                    toolkit::Form& mainWindow, std::string budgetPath);

    /// The whole start-up: sets ScaleFactor, ScaledLayout, PerSide and BudgetCount before the
    /// main window's load step runs, which reads them.
    void Timer1_Timer() override;

  private:
    SharedKinetics& kinetics_;
    toolkit::Form& mainWindow_;
    std::string budgetPath_;
};

} // namespace velmora::simulation
