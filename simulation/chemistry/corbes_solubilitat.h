#pragma once
#include "simulation/chemistry/salt_table.h"

namespace velmora::simulation {

/// The straight line through (293.2 K, At20) and (373.2 K, At100) at T kelvin, in double
/// precision. The slope's difference At100 - At20 is taken in double precision as written, so
/// 7.6 - 4.65 is 2.9499999999999997 and not 2.95.
double SolubilityLine(const SolubilityEnds& ends, double T);

/// A salt's solubility curve: T is in kelvin; the result is moles of salt per litre of water,
/// rounded once to single precision from the double-precision line through the salt's Moles.
float SolubilityOf(const Salt& salt, double T);

/// The solubility curves of the three potassium halides, as SolubilityOf gives them.
float SolubilityKCl(double T);
float SolubilityKBr(double T);
float SolubilityKI(double T);

} // namespace velmora::simulation
