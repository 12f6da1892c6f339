#pragma once
#include "toolkit/colour.h"

namespace velmora::simulation {

class Solubilitat;

/// The main window's background, also behind its labels.
inline constexpr toolkit::Colour WindowBackColour = toolkit::Rgb(220, 255, 255);

/// Moves and sizes the main window's controls to their working places for a display scale of
/// 1, sets their font sizes and backgrounds, writes the ionic-radius captions and sets
/// SceneHeight. Needs SceneBackRGB set beforehand. The scene's left edge, width and height are
/// left to the scene set-up.
void PlaceControls(Solubilitat& window);

/// Multiplies every position, size and font size that PlaceControls set (and the chronometer
/// panel's design values), plus BaseDiameter, SceneHeight and WallThickness, by ScaleFactor.
/// It reads the current values back, so it must run exactly once, right after PlaceControls.
/// Auto-size labels keep measuring themselves, so their final size follows the scaled font.
void ScaleControls(Solubilitat& window);

} // namespace velmora::simulation
