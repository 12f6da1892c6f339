#pragma once
// The floors of the pair loops: the squared distances of the pairs the product looks at,
// compared with a limit, and nothing else. The pairs go in whole blocks, which compile to vector
// code at the project's own optimisation level; only the tail of a range is scalar.
#include "launcher/near_block.h"

namespace velmora::bench {

/// How many of the points j in [from, to) of the tables x, y, z lie within `limit` (a squared
/// distance) of (px, py, pz).
inline int CloseCount(const float* x, const float* y, const float* z, int from, int to, float px,
                      float py, float pz, float limit) {
    int close = 0;
    int j = from;
    for (; j + launcher::NearBlock <= to; j += launcher::NearBlock) {
        close += launcher::NearInBlock(x, y, z, j, px, py, pz, limit);
    }
    for (; j < to; ++j) {
        const float dx = x[j] - px, dy = y[j] - py, dz = z[j] - pz;
        close += dx * dx + dy * dy + dz * dz <= limit ? 1 : 0;
    }
    return close;
}

} // namespace velmora::bench
