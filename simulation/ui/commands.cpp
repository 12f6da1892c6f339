#include "simulation/ui/commands.h"

#include "simulation/ui/solubilitat.h"

namespace velmora::simulation {

void WireCommands(Solubilitat& w) {
    // Scene: reset and water.
    // Temperature: the thermometer's scroll bar.
    // Substance, particle-count and diameter commands.
    // Clock.
    (void)w;
}

} // namespace velmora::simulation
