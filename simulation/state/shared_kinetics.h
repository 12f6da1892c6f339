#pragma once
#include <array>
#include <cstdint>

namespace velmora::simulation {

/// Flags hold -1 for true and 0 for false.
using Flag = std::int16_t;
inline constexpr Flag True = -1;
inline constexpr Flag False = 0;

/// Entries of every per-ion table (indices 0 to 500).
inline constexpr int IonTableSize = 501;

/// The state that the simulation's parts share: per-ion tables, counts, scene geometry and the
/// display scale. One instance per program, handed by reference; all zero at program start.
/// Lengths are twips, velocities twips per clock tick.
struct SharedKinetics {
    template <class T> using IonTable = std::array<T, IonTableSize>;

    /// Position of ion k in the box: the top-left corner of its circle's bounding square.
    IonTable<float> IonX{}, IonY{}, IonZ{};
    IonTable<float> IonVx{}, IonVy{}, IonVz{};
    /// Projected position of circle k in the scene.
    IonTable<float> IonLeft{}, IonTop{};
    /// -1 bound in the crystal, 0 free in the solution.
    IonTable<std::int16_t> IonState{};
    /// 1 anion (even k), 2 potassium cation (odd k).
    IonTable<std::int16_t> IonKind{};
    /// For lattice site k of the movable layer: 0 while no ion has left it since the lattice
    /// was built, otherwise the kind of the ion that last left it.
    IonTable<std::int16_t> SiteVacancy{};

    /// Ions along one edge of the crystal: odd, 7 to 15.
    std::int16_t PerSide = 0;
    /// The square of the PerSide chosen at start-up (first the count read from the budget file).
    std::int16_t BudgetCount = 0;
    /// Ions per layer requested for the next scene build.
    std::int16_t SceneIonCount = 0;
    /// Ions per layer in the scene as built.
    std::int16_t IonCount = 0;

    float BaseDiameter = 0;
    float WallThickness = 0;
    float SceneHeight = 0;
    float Diameter = 0;
    float SpacingFactor = 0;
    float DiameterScale = 0;
    float DepthRatio = 0;
    float BoxWidth = 0;
    float BoxDepth = 0;
    float BoxHeight = 0;
    float DepthX = 0, DepthY = 0;
    float DepthLength = 0;
    float DepthAngle = 0;

    /// Display scale: 1, 1.125 or 0.78125, and whether it differs from 1.
    float ScaleFactor = 0;
    Flag ScaledLayout = False;
};

/// Base ion size and wall unit before the layout is scaled.
void SetSceneConstants(SharedKinetics& k);

} // namespace velmora::simulation
