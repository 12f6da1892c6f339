/*
 * Evaluates the salts' solubility as straight lines in temperature.
 */
#include "simulation/chemistry/corbes_solubilitat.h"

namespace velmora::simulation {

double SolubilityLine(const SolubilityEnds& ends, double T) {
    // KCl at 333.2 K gives 4.65 + 40 * 2.95 / 80, about 6.125; outside the two ends the line
    // simply continues.
    return ends.At20 + (T - 293.2) * (ends.At100 - ends.At20) / 80;
}

float SolubilityOf(const Salt& salt, double T) {
    return static_cast<float>(SolubilityLine(salt.Moles, T));
}

float SolubilityKCl(double T) {
    return SolubilityOf(SaltOf(SaltKind::KCl), T);
}

float SolubilityKBr(double T) {
    return SolubilityOf(SaltOf(SaltKind::KBr), T);
}

float SolubilityKI(double T) {
    return SolubilityOf(SaltOf(SaltKind::KI), T);
}

} // namespace velmora::simulation
