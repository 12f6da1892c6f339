#pragma once
// Small accessors the motion and the clock share.
#include "simulation/state/shared_kinetics.h"
#include "simulation/ui/solubilitat.h"

#include <cassert>
#include <cstddef>

namespace velmora::simulation {

/// An ion index as a table position; the index must lie inside the per-ion tables.
inline std::size_t At(int k) {
    assert(k >= 0 && k < IonTableSize);
    return static_cast<std::size_t>(k);
}

/// The window's random number generator, which the program always wires.
inline toolkit::Random& Rand(Solubilitat& w) {
    assert(w.Env().Rand != nullptr);
    return *w.Env().Rand;
}

} // namespace velmora::simulation
