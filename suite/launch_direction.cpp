/*
 * Draws two angles and an axis order and turns them into three direction cosines. PhiRange needs
 * theta first, and CompletingCosine needs both cosines. The draws must stay in the order theta,
 * phi, axes, or the same seed gives other directions.
 */
#include "suite/launch_direction.h"

#include "toolkit/number_text.h"

#include <cassert>
#include <cmath>

namespace velmora::suite {

namespace {

float CosineOfDegrees(float degrees) {
    return static_cast<float>(std::cos(static_cast<double>(degrees) * Pi / 180.0));
}

/// The range of phi, in degrees, for a theta in [0, 180).
void PhiRange(float theta, float& low, float& high) {
    // The range is centred on 90 degrees: theta 30 gives 60 to 120, theta 120 gives 30 to 150, and
    // theta 0 leaves only 90.
    if (theta > 90) {
        low = theta - 90.0f;
        high = 270.0f - theta;
    } else {
        low = 90.0f - theta;
        high = theta + 90.0f;
    }
}

float CompletingCosine(float c1, float c2, ThirdCosine third) {
    const double rest = 1.0 - static_cast<double>(c1) * c1 - static_cast<double>(c2) * c2;
    if (!(static_cast<float>(rest) > 0)) {
        return 1;
    }
    if (third == ThirdCosine::SingleRoot) {
        return std::sqrt(static_cast<float>(rest));
    }
    return static_cast<float>(std::sqrt(rest));
}

} // namespace

Direction RandomDirection(toolkit::Random& random, ThirdCosine third) {
    const float theta = 180.0f * random.Next();
    float low = 0;
    float high = 0;
    PhiRange(theta, low, high);
    const float phi = low + (high - low) * random.Next();
    const float c1 = CosineOfDegrees(theta);
    const float c2 = CosineOfDegrees(phi);
    const float c3 = CompletingCosine(c1, c2, third);

    // Which cosine goes to which axis: draws 1 to 6 are the six permutations.
    static constexpr int Axes[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2},
                                       {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
    // A draw of 0.5 gives 4, the row {1, 2, 0}: x gets c2, y gets c3 and z gets c1.
    const auto order = static_cast<int>(toolkit::Int(6.0f * random.Next() + 1.0f));
    assert(order >= 1 && order <= 6);
    const float cosines[3] = {c1, c2, c3};
    const int* axes = Axes[order - 1];
    return {cosines[axes[0]], cosines[axes[1]], cosines[axes[2]]};
}

} // namespace velmora::suite
