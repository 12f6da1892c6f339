/*
 * Derives the lattice step and the cation's shifts from the two ion diameters.
 */
#include "simulation/chemistry/ion_sizes.h"

namespace velmora::simulation {

void SetIonDiameters(Model& m) {
    ModelState& s = m.S;
    s.MinCationDiameter = static_cast<float>(s.AnionDiameter * 0.414);
    // Anion 100 and cation 30 give a minimum of 41.4, so Diameter is 70.7, CationOffsetX 29.3 and
    // CationOffsetY 35.
    if (s.MinCationDiameter > s.CationDiameter) {
        m.K.Diameter = (s.MinCationDiameter + s.AnionDiameter) / 2;
        s.CationOffsetX = (s.AnionDiameter - s.MinCationDiameter) / 2;
    } else {
        m.K.Diameter = (s.CationDiameter + s.AnionDiameter) / 2;
        s.CationOffsetX = (s.AnionDiameter - s.CationDiameter) / 2;
    }
    s.CationOffsetY = (s.AnionDiameter - s.CationDiameter) / 2;
}

} // namespace velmora::simulation
