#pragma once
#include "simulation/state/model_state.h"
#include "simulation/state/shared_kinetics.h"
#include "toolkit/services.h"

#include <cassert>

namespace velmora::simulation {

/// What the model's routines work on: the program's per-ion tables and geometry, the model's
/// own values and the random source. It holds references only; whoever owns the state (the
/// main window, or a test's scene) makes one and hands it round.
struct Model {
    SharedKinetics& K;
    ModelState& S;
    /// The random source as the program wires it, read at each use, so that rewiring it after
    /// the model was made takes effect.
    toolkit::Random* const& Source;

    /// The random source, which must be wired.
    toolkit::Random& Rand() const {
        assert(Source != nullptr);
        return *Source;
    }
};

} // namespace velmora::simulation
