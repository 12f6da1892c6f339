#pragma once
#include <cstdint>

namespace velmora::simulation {

class Solubilitat;

/// Kelvin for a value of the thermometer's scroll bar: 293.2 K (20 °C) at its maximum 1000,
/// 373.2 K (100 °C) at its minimum 200, a tenth of a kelvin per step. Computed in double
/// precision and rounded once to single precision.
float ScrollTemperature(std::int16_t value);

/// Solubility of the chosen salt at Temperature, the saturation Capacity (how many ions of the
/// movable layer may be dissolved, never more than SceneIonCount) and TargetCrystalCount. With
/// no salt chosen Solubility keeps its value (0 before the first choice).
void UpdateCapacity(Solubilitat& w);

/// Sets the heights of the thermometer's empty tube and liquid column from Temperature, on a
/// scale from ThermoBottomK to ThermoTopK. The tube keeps its top and the two heights add up to
/// twice ThermoTubeHeight, so the column's bottom stays where the layout put it.
void UpdateThermometer(Solubilitat& w);

/// The scroll bar's change handler: the temperature, the panel's caption, the thermometer and
/// its reading, the capacity, the explanatory text and the solubility panel, in that order.
/// Runs whenever the value changes, also when the program sets it, and is called directly when
/// water is added.
void VScrollTemp_Change(Solubilitat& w);

} // namespace velmora::simulation
