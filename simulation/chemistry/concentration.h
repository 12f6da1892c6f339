#pragma once
#include "simulation/chemistry/salt_table.h"

namespace velmora::simulation {

/// Grams of `salt` per litre of water that `dissolved` free ions of a movable layer of
/// `ionCount` ions stand for, by the scale that gives the capacity: the capacity is
/// R(IonCount x Solubility / CapacityScale), so `dissolved` ions are dissolved x CapacityScale /
/// IonCount moles per litre, times the molar mass. The capacity itself, put through the same
/// rule, is the point of the curve the solution climbs to: the two values are equal exactly
/// when the dissolved count equals the capacity. 0 when `ionCount` is 0.
double DissolvedGramsPerLitre(const Salt& salt, int dissolved, int ionCount);

/// The solubility curve of `salt` in grams per litre of water at T kelvin: the curve's moles
/// per litre (as the capacity reads them) times the molar mass.
double CurveGramsPerLitre(const Salt& salt, double T);

} // namespace velmora::simulation
