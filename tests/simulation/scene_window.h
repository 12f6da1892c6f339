#pragma once
#include "simulation/state/shared_kinetics.h"
#include "simulation/ui/solubilitat.h"
#include "tests/fakes/fake_services.h"

#include <cstdint>

namespace velmora::simulation {

/// The main window after its load step, at a display scale and a default crystal edge.
struct SceneWindow {
    fakes::FakeEnvironment fx;
    SharedKinetics k;
    Solubilitat w{fx.Env, k};

    explicit SceneWindow(std::int16_t perSide = 7, float scale = 1.0f) {
        k.ScaleFactor = scale;
        k.ScaledLayout = scale != 1.0f ? True : False;
        k.PerSide = perSide;
        k.BudgetCount = static_cast<std::int16_t>(perSide * perSide);
        w.Show();
    }
};

} // namespace velmora::simulation
