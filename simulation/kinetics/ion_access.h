#pragma once
// Small accessors the motion and the clock share.
#include "simulation/state/shared_kinetics.h"

#include <cassert>
#include <cstddef>

namespace velmora::simulation {

/// An ion index as a table position; the index must lie inside the per-ion tables.
inline std::size_t At(int k) {
    assert(k >= 0 && k < IonTableSize);
    return static_cast<std::size_t>(k);
}

} // namespace velmora::simulation
