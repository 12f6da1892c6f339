#pragma once
#include "simulation/state/model.h"

namespace velmora::simulation {

/// From AnionDiameter and CationDiameter: MinCationDiameter (0.414 * AnionDiameter, the
/// smallest cation that still touches its anions), the common Diameter of the lattice step
/// (the mean of the anion and the larger of the two cation sizes) and the cation's shifts
/// inside its cell, CationOffsetX (from that same larger size) and CationOffsetY (from the
/// drawn cation). All single precision.
void SetIonDiameters(Model& m);

} // namespace velmora::simulation
