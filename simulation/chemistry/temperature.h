#pragma once
#include "simulation/state/model.h"

#include <cstdint>

namespace velmora::simulation {

/// Moles per litre of water at which every ion of the movable layer is dissolved: the capacity
/// is R(IonCount x Solubility / CapacityScale). It lies just above the largest solubility of any
/// curve, so at most every ion of the movable layer dissolves.
inline constexpr double CapacityScale = 12.6;

/// Kelvin for a value of the thermometer's scroll bar: 293.2 K (20 °C) at its maximum 1000,
/// 373.2 K (100 °C) at its minimum 200, a tenth of a kelvin per step. Computed in double
/// precision and rounded once to single precision.
float ScrollTemperature(std::int16_t value);

/// Solubility of the chosen salt at Temperature, the saturation Capacity (how many ions of the
/// movable layer may be dissolved, never more than SceneIonCount) and TargetCrystalCount. With
/// no salt chosen Solubility keeps its value (0 before the first choice).
void UpdateCapacity(Model& m);

} // namespace velmora::simulation
