#pragma once
#include <cstdint>

namespace velmora::toolkit {

/// A colour as the toolkit stores it: red + 256 * green + 65536 * blue, each 0 to 255.
using Colour = std::int32_t;

/// Combines three components (0 to 255) into a colour value.
constexpr Colour Rgb(int red, int green, int blue) {
    return (red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16);
}
constexpr int RedOf(Colour c) {
    return c & 0xFF;
}
constexpr int GreenOf(Colour c) {
    return (c >> 8) & 0xFF;
}
constexpr int BlueOf(Colour c) {
    return (c >> 16) & 0xFF;
}

/// The system's face colour of buttons, frames, labels and picture boxes, their default back
/// colour; text boxes and shapes default to the window colour, white.
inline constexpr Colour ButtonFace = Rgb(240, 240, 240);
inline constexpr Colour WindowWhite = Rgb(255, 255, 255);

/// A colour kept as its three components until it is drawn.
struct RgbTriplet {
    std::int16_t Red = 0;
    std::int16_t Green = 0;
    std::int16_t Blue = 0;
    constexpr Colour Value() const { return Rgb(Red, Green, Blue); }
    constexpr bool operator==(const RgbTriplet&) const = default;
};

} // namespace velmora::toolkit
