#pragma once
// What a screen reader says for the main window's controls that show no text of their own, or
// whose text alone does not say what it measures.

namespace velmora::simulation {

class Solubilitat;

/// The names that never change: the scene, the solubility boxes, the chronometer's buttons.
void NameControls(Solubilitat& w);
/// The thermometer's scroll bar says the temperature that its reading shows, in °C.
void NameThermometer(Solubilitat& w);
/// The chronometer's panel says the time its three boxes show, each box its own number with
/// what it counts, and the start button what pressing it does now (start or stop).
void NameChronometer(Solubilitat& w);

} // namespace velmora::simulation
