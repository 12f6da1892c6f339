/*
 * Fills the per-ion arrays for one block of the lattice, depth row by depth row, and projects each
 * ion once its coordinates are stored.
 */
#include "simulation/kinetics/lattice.h"

#include "simulation/kinetics/ion_access.h"
#include "simulation/kinetics/ion_motion.h"

namespace velmora::simulation {

void PlaceLattice(Model& m, const LatticeAnchor& anchor, const LatticeCells& cells) {
    SharedKinetics& k = m.K;
    const double step = static_cast<double>(k.SpacingFactor * k.Diameter) * 1.9 / 2;
    const int perDepthRow = cells.Nx * cells.Ny;
    for (int i = 0; i < cells.Nz; ++i) {
        for (int j = 0; j < perDepthRow; ++j) {
            // With NB0 = 0, Nx = 7 and Ny = 1, depth row i = 2 and j = 3 give n = 3 + 0 + 14 = 17,
            // an odd index and so kind 2. Kinds alternate from one depth row to the next only
            // while Nx * Ny is odd.
            const int n = j + cells.NB0 + cells.Nx * i * cells.Ny;
            const std::size_t at = At(n);
            float ax = 0, ay = 0;
            if (n % 2 == 0) {
                k.IonKind[at] = 1;
            } else {
                k.IonKind[at] = 2;
                ax = cells.dAjustX;
                ay = cells.dAjusty;
            }
            k.SiteVacancy[at] = 0;
            const int column = j % cells.Nx;
            const int row = j / cells.Nx;
            k.IonX[at] = static_cast<float>(column * step + (ax + anchor.XB));
            k.IonY[at] = static_cast<float>((ay + anchor.YB) - row * step);
            k.IonZ[at] = static_cast<float>((ax + anchor.ZB) + (i % cells.Nz) * step);
            // The same projection as every moving ion's, so a site looks the same whether the
            // ion was built there or rejoined it.
            ProjectIon(m, static_cast<std::int16_t>(n));
        }
    }
}

} // namespace velmora::simulation
