#pragma once
#include "simulation/state/shared_kinetics.h"
#include "suite/control_pantalla.h"
#include "suite/display_scale.h"

#include <cstdint>
#include <string>

namespace velmora::simulation {

/// Ions along a crystal edge for a particle budget: the square root of the budget rounded
/// half to even, made odd by adding 1, then held to 7..15. 0 to 56 give 7, 57 to 90 give 9,
/// 91 to 132 give 11, 133 to 182 give 13, 183 and above give 15. A negative budget counts as
/// none (7).
std::int16_t PerSideFromBudget(std::int16_t budget);

/// The simulation's part of the start-up window's first tick: keeps the chosen display scale
/// in ScaleFactor and ScaledLayout, reads the particle budget file at `budgetPath` and sizes
/// the crystal from it (PerSide, and BudgetCount = PerSide²). The main window's load step,
/// which runs right after, reads all four.
void SettleStartUp(SharedKinetics& kinetics, const suite::DisplayScale& chosen,
                   const std::string& budgetPath);

/// The step that the simulation's start-up window runs: SettleStartUp on `kinetics`.
suite::ControlPantalla::StartUpStep StartUpStep(SharedKinetics& kinetics, std::string budgetPath);

} // namespace velmora::simulation
