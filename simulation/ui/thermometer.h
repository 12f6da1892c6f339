#pragma once
#include "toolkit/controls.h"

namespace velmora::simulation {

class Solubilitat;

/// Sets the heights of the thermometer's empty tube and liquid column from Temperature, on a
/// scale from ThermoBottomK to ThermoTopK. The tube keeps its top and the two heights add up to
/// twice ThermoTubeHeight, so the column's bottom stays where the layout put it.
void UpdateThermometer(Solubilitat& w);

/// The scroll bar's change handler: the temperature, the panel's caption, the thermometer and
/// its reading, the capacity, the explanatory text and the solubility panel, in that order.
/// Runs whenever the value changes, also when the program sets it, and is called directly when
/// water is added.
void VScrollTemp_Change(Solubilitat& w);

/// What a screen reader says for the thermometer's scroll bar: the temperature that its reading
/// (the label beside the column) shows, in °C; only "Termòmetre" before the reading has one.
void NameThermometer(toolkit::ScrollBar& thermometer, const toolkit::Label& reading);

} // namespace velmora::simulation
