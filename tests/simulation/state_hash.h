#pragma once
#include "simulation/state/main_window_state.h"
#include "simulation/state/shared_kinetics.h"

#include <bit>
#include <cstdint>
#include <string>
#include <type_traits>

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
        return h_;
    }

  private:
    template <class T> void Add(T v) {
        using Bits = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint16_t>;
        static_assert(sizeof(T) == sizeof(Bits));
        const auto bits = static_cast<std::uint64_t>(std::bit_cast<Bits>(v));
        for (std::size_t i = 0; i < sizeof(T); ++i) {
            h_ = (h_ ^ ((bits >> (8 * i)) & 0xFF)) * 0x100000001B3ull;
        }
    }
    template <class T, std::size_t N> void Add(const std::array<T, N>& table) {
        for (const T& v : table) {
            Add(v);
        }
    }
    std::uint64_t h_ = 0xCBF29CE484222325ull;
};

inline std::uint64_t HashState(const SharedKinetics& k, const MainWindowState& w) {
    return StateHash().Of(k, w);
}

} // namespace velmora::simulation
