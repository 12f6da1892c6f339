/*
 * Toggles the simulation clock, taking its enabled state as the record of being frozen, and sets
 * the caption to match.
 */
#include "simulation/ui/freeze.h"

#include "simulation/ui/solubilitat.h"

namespace velmora::simulation {

void AccionsCongelar_Click(Solubilitat& w) {
    if (w.tmrRellotge.Enabled()) {
        w.tmrRellotge.SetEnabled(false);
        w.AccionsCongelar.SetCaption("Descongelar Imatge");
    } else {
        w.tmrRellotge.SetEnabled(true);
        w.AccionsCongelar.SetCaption("Congelar Imatge");
    }
}

} // namespace velmora::simulation
