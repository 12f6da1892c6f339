#pragma once
#include "simulation/state/shared_kinetics.h"

#include <array>
#include <cstdint>
#include <string>

namespace velmora::simulation {

/// Where one layer of the crystal sits, in box coordinates (twips): x of the first column, y of
/// the layer, z of the front row.
struct LatticeAnchor {
    float XB = 0, YB = 0, ZB = 0;
};

/// The simulation's own values beside the per-ion tables: temperature, equilibrium targets,
/// per-tick counts and lists, the scene's vertical geometry and the ion sizes. The model's
/// routines read and write them; the window only shows them. All zero or empty at start.
struct ModelState {
    /// Kelvin: 80/800 * (1000 - thermometer value) + 293.2.
    float Temperature = 0;
    /// How many ions of the movable layer may be dissolved at the current temperature.
    std::int16_t Capacity = 0;
    /// IonCount - Capacity: how many ions of the movable layer belong in the crystal.
    std::int16_t TargetCrystalCount = 0;
    float CrystalX = 0, CrystalY = 0, CrystalZ = 0;
    float VesselTop = 0;
    float AirGap = 0;
    float SceneWidth = 0;
    float IonSpeed = 0;
    std::int16_t LayerCount = 0;
    std::int16_t CurrentIon = 0;
    Flag CrystalAllowed = False;
    Flag DissolveRequested = False;
    std::int16_t CrystalCount = 0;
    std::int16_t FreeCount = 0;
    std::int16_t CrystalAnionCount = 0, CrystalCationCount = 0;
    std::array<std::int16_t, 401> FreeList{}, ShuffledFree{};
    std::array<std::int16_t, 501> CrystalAnionList{}, CrystalCationList{};
    std::array<float, 401> SavedVx{}, SavedVy{}, SavedVz{};
    Flag WaterAdded = False;
    /// 1 potassium chloride, 2 potassium bromide, 3 potassium iodide.
    std::int16_t SaltType = 0;
    std::string SaltName;
    /// Ion diameters at diameter ratio 1, set by the salt commands (twips).
    float AnionBaseDiameter = 0, CationBaseDiameter = 0;
    float AnionDiameter = 0, CationDiameter = 0;
    /// The smallest cation that still touches the anions around it: 0.414 * AnionDiameter.
    /// Written only by SetIonDiameters.
    float MinCationDiameter = 0;
    float CationOffsetX = 0, CationOffsetY = 0;
    /// Moles of the chosen salt per litre of water at Temperature.
    float Solubility = 0;
    /// The anchor of the crystal's movable layer while a crystal stands: a rejoining ion is
    /// put back on its site from it.
    LatticeAnchor UpperAnchor;
    /// Running totals of the ions that left the crystal and of those that rejoined it, since
    /// the window was created. Only the run's record reads them (as differences); the
    /// simulation never does.
    std::int32_t ReleasedIons = 0, RejoinedIons = 0;

    /// The y from which a free ion resting on the movable layer touches it; derived from the
    /// current scene.
    float CrystalSurfaceY(const SharedKinetics& k) const {
        return CrystalY - 2 * k.Diameter * k.SpacingFactor;
    }
};

} // namespace velmora::simulation
