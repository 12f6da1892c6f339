#pragma once
#include "toolkit/services.h"

namespace velmora::suite {

/// Pi to the precision both programs have always used for degrees to radians.
inline constexpr double Pi = 3.14159265358979;

/// How the third direction cosine is taken from what the first two leave, 1 - c1² - c2²
/// (computed in double precision). The two programs have always differed here, and their
/// launch velocities depend on it to the last bit.
enum class ThirdCosine {
    /// The remainder is rounded to single precision, then its single-precision root is taken
    /// (the simulation's ions).
    SingleRoot,
    /// The root of the double-precision remainder, rounded once (the launcher's gas).
    DoubleRoot,
};

/// A unit direction as its three components along x, y and z.
struct Direction {
    float X = 0, Y = 0, Z = 0;
};

/// Draws a random launch direction with three numbers from `random`, in this order: theta in
/// [0, 180) degrees from the x axis, phi within the range that keeps c1² + c2² at most 1, and
/// one of the six ways to hand the cosines c1 = cos theta, c2 = cos phi and the completing c3
/// to the axes. When rounding leaves nothing for c3 (the remainder is not above 0 in single
/// precision), c3 is 1. Reseeding is the caller's.
Direction RandomDirection(toolkit::Random& random, ThirdCosine third);

} // namespace velmora::suite
