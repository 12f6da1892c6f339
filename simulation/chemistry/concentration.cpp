/*
 * Expresses dissolved ions and the solubility curve in grams per litre through the same molar
 * mass, so the two can be compared.
 */
#include "simulation/chemistry/concentration.h"

#include "simulation/chemistry/corbes_solubilitat.h"
#include "simulation/chemistry/temperature.h"

namespace velmora::simulation {

double DissolvedGramsPerLitre(const Salt& salt, int dissolved, int ionCount) {
    if (ionCount <= 0) {
        return 0;
    }
    // Converting first keeps the division's fraction.
    return static_cast<double>(dissolved) * CapacityScale / ionCount * salt.MolarMass;
}

double CurveGramsPerLitre(const Salt& salt, double T) {
    return static_cast<double>(SolubilityOf(salt, T)) * salt.MolarMass;
}

} // namespace velmora::simulation
