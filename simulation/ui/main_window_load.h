#pragma once
#include <string>

namespace velmora::simulation {

class Solubilitat;

/// The main window's class as the single-instance rule names it: the program and the form.
std::string WindowClassName(const Solubilitat& window);

/// The main window's load step. A second copy of the program changes its caption to
/// "Otra instancia", asks the first copy to come forward and ends the program with status 0;
/// nothing else runs and no window is shown. The first copy sets colours and constants, lays
/// out and scales the controls, sets the thermometer to 20 °C (which fills the solubility
/// panel), sets the clock's interval and runs the reset, which draws the empty vessel, stops
/// the clock and hides the count boxes; the chronometer panel ends hidden. ScaleFactor,
/// ScaledLayout, PerSide and BudgetCount must have been set by the start-up window.
void Solubilitat_Load(Solubilitat& window);

} // namespace velmora::simulation
