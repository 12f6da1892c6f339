#pragma once
#include "simulation/state/model.h"

#include <cstdint>

namespace velmora::simulation {

/// Which ions one layer of the crystal holds and how a cation sits in its cell: Nz depth rows
/// of Nx x Ny ions, indices NB0 onwards (n = j + NB0 + Nx * i * Ny for depth row i and in-row
/// position j); odd indices, the cations, are shifted by dAjustX in x and z and by dAjusty in y.
struct LatticeCells {
    float dAjustX = 0, dAjusty = 0;
    std::int16_t NB0 = 0, Nx = 0, Ny = 0, Nz = 0;
};

/// Puts the layer's ions on their sites around `anchor`: even indices kind 1, odd ones kind 2,
/// no vacancies, positions on a step of 0.95 * SpacingFactor * Diameter (rows of a layer go
/// upwards), and each ion projected. The step is double precision; every stored value single.
void PlaceLattice(Model& m, const LatticeAnchor& anchor, const LatticeCells& cells);

} // namespace velmora::simulation
