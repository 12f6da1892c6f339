/*
 * Converts a scroll bar value to kelvin, and a model's temperature into the dissolved and bound
 * ion counts that the clock tick steers towards.
 */
#include "simulation/chemistry/temperature.h"

#include "simulation/chemistry/corbes_solubilitat.h"
#include "toolkit/number_text.h"

namespace velmora::simulation {

float ScrollTemperature(std::int16_t value) {
    return static_cast<float>(80.0 / 800.0 * (1000 - value) + 293.2);
}

void UpdateCapacity(Model& m) {
    const SharedKinetics& k = m.K;
    ModelState& s = m.S;
    // Before the first salt is chosen the solubility keeps its value.
    if (const Salt* salt = FindSalt(s.SaltType)) {
        s.Solubility = SolubilityOf(*salt, s.Temperature);
    }
    s.Capacity = toolkit::ToInt16(static_cast<double>(k.IonCount) *
                                  static_cast<double>(s.Solubility) / CapacityScale);
    if (s.Capacity > k.SceneIonCount) {
        s.Capacity = k.SceneIonCount;
    }
    // Computed after the cap, so both counts sum to IonCount: 100 ions with Capacity capped at 40
    // give a target of 60.
    s.TargetCrystalCount = static_cast<std::int16_t>(k.IonCount - s.Capacity);
}

} // namespace velmora::simulation
