#include "simulation/chemistry/corbes_solubilitat.h"

namespace velmora::simulation {

double SolubilityLine(const SolubilityEnds& ends, double T) {
    return ends.At20 + (T - 293.2) * (ends.At100 - ends.At20) / 80;
}

float SolubilityKCl(double T) {
    return static_cast<float>(SolubilityLine(KClMoles, T));
}

float SolubilityKBr(double T) {
    return static_cast<float>(SolubilityLine(KBrMoles, T));
}

float SolubilityKI(double T) {
    return static_cast<float>(SolubilityLine(KIMoles, T));
}

} // namespace velmora::simulation
