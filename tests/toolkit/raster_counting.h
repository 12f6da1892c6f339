// What the toolkit's picture tests read off a raster: how many of its pixels have a colour.
#pragma once

#include "toolkit/raster.h"

#include <algorithm>

namespace velmora::toolkit {

/// The colour a fresh raster is cleared to in the tests.
inline constexpr Colour White = Rgb(255, 255, 255);

/// How many pixels of `r` are exactly `c`.
inline long CountOf(const Raster& r, Colour c) {
    return static_cast<long>(std::count(r.Pixels().begin(), r.Pixels().end(), c));
}

} // namespace velmora::toolkit
