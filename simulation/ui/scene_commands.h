#pragma once

namespace velmora::simulation {

class Solubilitat;

/// Builds both layers of the crystal (PlaceCrystal) into new UpperLattice and BaseLattice.
/// Runs right after ClearScene; enables the tools menu and disables the freeze command.
void BuildCrystal(Solubilitat& w);

/// Empties the scene before a rebuild: clears the marking flags (not their check marks),
/// copies SceneIonCount into IonCount with TargetCrystalCount = IonCount and Capacity 0,
/// redraws the vessel, releases both crystal layers, unloads every ion circle but element 0
/// and hides element 0. Runs before every BuildCrystal.
void ClearScene(Solubilitat& w);

/// Gives circles 0 to IonCount - 1, those that exist, the unmarked border (IonBorderRGB,
/// width 1), removes the check marks of the three marking entries and clears the three
/// marking flags.
void RestoreDefaultBorders(Solubilitat& w);

/// "Tornar a situació inicial": the thermometer back to 20 °C (its change handler runs only
/// when the value moves), the default particle count, the base diameter, no water, an empty
/// scene without crystal, the equilibrium requests cleared, the menus of the phase without
/// salt, the clock stopped, the solution captions emptied and the count boxes hidden. Also the
/// last step of the main window's load.
void AccionsInici_Click(Solubilitat& w);

/// "Afegir l'aigua": starts the clock, fills the vessel with water (the crystal stays as
/// built), names the saturated solution under the scene, shows the count boxes and runs the
/// temperature handler, which computes the capacity for the chosen salt. The tools menu and
/// this command are disabled and freezing is enabled.
void AccionsLiquid_Click(Solubilitat& w);

} // namespace velmora::simulation
