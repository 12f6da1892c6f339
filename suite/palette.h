#pragma once
// Colours that both programs paint with, named after what they paint. The comments give each
// colour in the blue-green-red hexadecimal notation of the original window designs.
#include "toolkit/colour.h"

namespace velmora::suite {

/// &H00FFC0C0&: the start-up windows' background and the launcher menu window's.
inline constexpr toolkit::Colour StartupBack = toolkit::Rgb(192, 192, 255);
/// &H00C00000&: dark blue text (the start-up labels, the benchmark's caption, the
/// simulation's property and solubility captions).
inline constexpr toolkit::Colour DarkBlueText = toolkit::Rgb(0, 0, 192);
/// &H00FF0000&: pure blue (titles, decorations, the benchmark's progress squares).
inline constexpr toolkit::Colour Blue = toolkit::Rgb(0, 0, 255);
/// &H00FFFFC0&: the pale blue of water (the benchmark window and its circles, the
/// simulation's scene background and the thermometer's empty tube).
inline constexpr toolkit::Colour PaleWater = toolkit::Rgb(192, 255, 255);

} // namespace velmora::suite
