#pragma once
// The floors of the pair loops: the squared distances of the pairs the product looks at,
// compared with a limit, and nothing else. The pairs go in whole blocks, which the compiler
// turns into vector code at the project's own optimisation level, where a loop of unknown
// length stays scalar; only the tail of a range is scalar.
#include <cstddef>

namespace velmora::bench {

/// Pairs compared at once.
inline constexpr int FloorBlock = 16;

/// How many of the points j in [from, to) of the tables x, y, z lie within `limit` (a squared
/// distance) of (px, py, pz).
inline int CloseCount(const float* x, const float* y, const float* z, int from, int to, float px,
                      float py, float pz, float limit) {
    int close = 0;
    int j = from;
    for (; j + FloorBlock <= to; j += FloorBlock) {
        int inBlock = 0;
        for (int l = 0; l < FloorBlock; ++l) {
            const float dx = x[j + l] - px, dy = y[j + l] - py, dz = z[j + l] - pz;
            inBlock += dx * dx + dy * dy + dz * dz <= limit ? 1 : 0;
        }
        close += inBlock;
    }
    for (; j < to; ++j) {
        const float dx = x[j] - px, dy = y[j] - py, dz = z[j] - pz;
        close += dx * dx + dy * dy + dz * dz <= limit ? 1 : 0;
    }
    return close;
}

} // namespace velmora::bench
