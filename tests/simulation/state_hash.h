#pragma once
#include "simulation/state/main_window_state.h"
#include "simulation/state/shared_kinetics.h"
#include "tests/support/fnv1a.h"

#include <cstdint>
#include <string>

namespace velmora::simulation {

/// FNV-1a over the whole simulation state: every per-ion table, count and geometry value of
/// the shared tables, and the main window's temperature, equilibrium values, per-tick counts,
/// lists and flags. Two states hash alike only when every one of those bits is equal, so a test
/// can pin a run from a fixed seed, or compare two runs that must end in the same state.
class StateHash {
  public:
    std::uint64_t Of(const SharedKinetics& k, const MainWindowState& w) {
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
              w.SaltType, w.MarkSingleMode, w.SolidMarked, w.SolutionMarked}) {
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

inline std::uint64_t HashState(const SharedKinetics& k, const MainWindowState& w) {
    return StateHash().Of(k, w);
}

} // namespace velmora::simulation
