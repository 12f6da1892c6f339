#pragma once
#include "simulation/state/shared_kinetics.h"
#include "toolkit/colour.h"

#include <array>
#include <cstdint>
#include <string>

namespace velmora::simulation {

using toolkit::RgbTriplet;

/// The main window's own state: temperature, equilibrium targets, per-tick counts and lists,
/// flags and colours. All zero or empty when the window is created.
struct MainWindowState {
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
    /// The clock's scratch text for the count boxes, reused every tick so that a tick
    /// allocates nothing.
    std::string CountText;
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
    Flag MarkSingleMode = False, SolidMarked = False, SolutionMarked = False;
    /// The chronometer: readings of the monotonic clock in seconds when it was started and at
    /// its latest tick (double, so that the difference keeps its hundredths whatever the
    /// clock's origin); the elapsed time at or after which the hundredths box is next
    /// refreshed; and the values in its hundredths, seconds and minutes boxes.
    double CronoStart = 0, CronoNow = 0;
    float CronoNextTenth = 0;
    float CronoHundredths = 0, CronoSeconds = 0, CronoMinutes = 0;
    float ThermoTubeHeight = 0;
    float ThermoTopK = 0, ThermoBottomK = 0;
    std::string PropertiesText;

    /// Moles of the chosen salt per litre of water at Temperature.
    float Solubility = 0;
    /// Current heights of the thermometer's liquid column and empty tube.
    float ThermoLiquidHeight = 0, ThermoEmptyHeight = 0;

    RgbTriplet SceneBackRGB, EdgeRGB, WaterRGB, WaterTopRGB;
    RgbTriplet AnionFillRGB, CationFillRGB, IonBorderRGB;

    /// The y from which a free ion resting on the movable layer touches it; derived from the
    /// current scene.
    float CrystalSurfaceY(const SharedKinetics& k) const {
        return CrystalY - 2 * k.Diameter * k.SpacingFactor;
    }
};

} // namespace velmora::simulation
