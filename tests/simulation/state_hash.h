#pragma once
#include "simulation/state/main_window_state.h"
#include "simulation/state/model_state.h"
#include "simulation/state/shared_kinetics.h"
#include "tests/support/fnv1a.h"

#include <cstdint>
#include <string>

namespace velmora::simulation {

/// FNV-1a over the whole simulation state: every per-ion table, count and geometry value of
/// the shared tables, the model's temperature, equilibrium values, per-tick counts and lists,
/// and the window's marking flags. Two states hash alike only when every one of those bits is
/// equal, so a test can pin a run from a fixed seed, or compare two runs that must end in the same
/// state.
class StateHash {
  public:
    std::uint64_t Of(const SharedKinetics& k, const ModelState& w, const MainWindowState& v) {
        Add(k.IonX), Add(k.IonY), Add(k.IonZ), Add(k.IonVx), Add(k.IonVy), Add(k.IonVz);
        Add(k.IonLeft), Add(k.IonTop), Add(k.IonState), Add(k.IonKind), Add(k.SiteVacancy);
        for (auto v : {k.PerSide, k.BudgetCount, k.SceneIonCount, k.IonCount, k.ScaledLayout}) {
            Add(v);
        }
        for (float v : {k.BaseDiameter, k.WallThickness, k.SceneHeight, k.Diameter, k.SpacingFactor,
                        k.DiameterScale, k.DepthRatio, k.BoxWidth, k.BoxDepth, k.BoxHeight,
                        k.DepthX, k.DepthY, k.DepthLength, k.DepthAngle, k.ScaleFactor}) {
            Add(v);
        }
        for (float v : {w.Temperature, w.CrystalX, w.CrystalY, w.CrystalZ, w.VesselTop, w.AirGap,
                        w.SceneWidth, w.IonSpeed, w.AnionDiameter, w.CationDiameter,
                        w.CationOffsetX, w.CationOffsetY, w.Solubility}) {
            Add(v);
        }
        for (auto v :
             {w.Capacity, w.TargetCrystalCount, w.CrystalAllowed, w.DissolveRequested,
              w.CrystalCount, w.FreeCount, w.CrystalAnionCount, w.CrystalCationCount, w.WaterAdded,
              w.SaltType, v.MarkSingleMode, v.SolidMarked, v.SolutionMarked}) {
            Add(v);
        }
        Add(w.FreeList), Add(w.ShuffledFree), Add(w.CrystalAnionList), Add(w.CrystalCationList);
        Add(w.SavedVx), Add(w.SavedVy), Add(w.SavedVz);
        return h_.Value();
    }

  private:
    template <class T> void Add(const T& v) { h_.Add(v); }
    support::Fnv1a h_;
};

/// The hash of a window's state; `Window` holds both the model's values and its own.
template <class Window> std::uint64_t HashState(const SharedKinetics& k, const Window& w) {
    return StateHash().Of(k, w, w);
}

} // namespace velmora::simulation
