/*
 * Turns the particle budget into a crystal edge and stores it, with the display scale, in the
 * shared kinetics. The step handed to the window owns its path but only refers to the kinetics,
 * which must outlive it.
 */
#include "simulation/startup/start_up.h"

#include "suite/budget_file.h"
#include "toolkit/number_text.h"

#include <cmath>
#include <utility>

namespace velmora::simulation {

std::int16_t PerSideFromBudget(std::int16_t budget) {
    if (budget < 0) {
        budget = 0;
    }
    // The root of 90 is 9.49 and gives 9; that of 91 is 9.54 and gives 10, raised below to 11.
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

void SettleStartUp(SharedKinetics& kinetics, const suite::DisplayScale& chosen,
                   const std::string& budgetPath) {
    kinetics.ScaleFactor = chosen.ScaleFactor;
    kinetics.ScaledLayout = chosen.ScaledLayout ? True : False;
    kinetics.BudgetCount = suite::ReadBudgetFile(budgetPath);
    kinetics.PerSide = PerSideFromBudget(kinetics.BudgetCount);
    // Overwrites the count read from the file, so PerSide must be computed first: 100 gives an
    // edge of 11, hence 121.
    kinetics.BudgetCount = static_cast<std::int16_t>(kinetics.PerSide * kinetics.PerSide);
}

suite::ControlPantalla::StartUpStep StartUpStep(SharedKinetics& kinetics, std::string budgetPath) {
    return [&kinetics, path = std::move(budgetPath)](const suite::DisplayScale& chosen) {
        SettleStartUp(kinetics, chosen, path);
    };
}

} // namespace velmora::simulation
