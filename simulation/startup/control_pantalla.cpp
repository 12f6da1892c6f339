/*
 * Does the start-up work in a single timer event: chooses the display scale, derives the crystal's
 * size from the budget file, then hands over to the main window.
 */
#include "simulation/startup/control_pantalla.h"

#include "simulation/startup/display_scale.h"
#include "simulation/state/budget_file.h"
#include "toolkit/number_text.h"

#include <cmath>

namespace velmora::simulation {

// Gives an odd side from 7 to 15: a budget of 64 gives 8, raised to 9. Both limits are odd, so
// clamping keeps the parity that the crystal's alternating layers need.
std::int16_t PerSideFromBudget(std::int16_t budget) {
    if (budget < 0) {
        budget = 0;
    }
    std::int16_t perSide = toolkit::ToInt16(std::sqrt(static_cast<double>(budget)));
    if (perSide % 2 == 0) {
        ++perSide;
    }
    if (perSide < 7) {
        perSide = 7;
    }
    if (perSide > 15) {
        perSide = 15;
    }
    return perSide;
}

ControlPantalla::ControlPantalla(toolkit::Services& services, SharedKinetics& kinetics,
                                 toolkit::Form& mainWindow, std::string budgetPath)
    : StartupWindow(services), kinetics_(kinetics), mainWindow_(mainWindow),
      budgetPath_(std::move(budgetPath)) {}

void ControlPantalla::Timer1_Timer() {
    Label1.SetVisible(false);
    Label2.SetVisible(false);
    kinetics_.ScaleFactor = 1;
    kinetics_.ScaledLayout = False;
    const DisplayScale scale = ChooseDisplayScale(Width());
    kinetics_.ScaleFactor = scale.ScaleFactor;
    kinetics_.ScaledLayout = scale.ScaledLayout ? True : False;

    kinetics_.BudgetCount = ReadBudgetFile(budgetPath_);
    kinetics_.PerSide = PerSideFromBudget(kinetics_.BudgetCount);
    // The budget becomes the count really used: 100 gives a side of 11 and so 121. The largest,
    // 225, fits 16 bits.
    kinetics_.BudgetCount = static_cast<std::int16_t>(kinetics_.PerSide * kinetics_.PerSide);

    Timer1.SetEnabled(false);
    mainWindow_.Show();
    Unload();
}

} // namespace velmora::simulation
