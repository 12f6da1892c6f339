#pragma once

namespace velmora::simulation {

class Solubilitat;

/// The main window's load step: colours, scene constants, the layout at the display scale,
/// the thermometer's constants, the clock's interval, and the window maximised with the
/// chronometer panel and the count boxes hidden. ScaleFactor and ScaledLayout must have been
/// set by the start-up window before it runs.
void Solubilitat_Load(Solubilitat& window);

} // namespace velmora::simulation
