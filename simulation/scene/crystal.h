#pragma once

namespace velmora::simulation {

class Solubilitat;

/// Builds both layers of the crystal on the anchors that the vessel drawing computed
/// (CrystalX, CrystalY, CrystalZ): UpperLattice holds the movable ions 0 to IonCount - 1 one
/// Diameter * SpacingFactor above BaseLattice, which holds ions IonCount to 2 * IonCount - 1.
/// Since IonCount is odd the base layer starts with the other kind, so every ion of the upper
/// layer lies over one of the opposite kind. Runs right after ClearScene (the circle array
/// then holds only element 0, which becomes ion 0); enables the tools menu and disables the
/// freeze command.
void BuildCrystal(Solubilitat& w);

/// From AnionDiameter and CationDiameter: MinCationDiameter (0.414 * AnionDiameter, the
/// smallest cation that still touches its anions), the common Diameter of the lattice step
/// (the mean of the anion and the larger of the two cation sizes) and the cation's shifts
/// inside its cell, CationOffsetX (from that same larger size) and CationOffsetY (from the
/// drawn cation). All single precision.
void SetIonDiameters(Solubilitat& w);

} // namespace velmora::simulation
