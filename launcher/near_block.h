#pragma once
// The kernel of the gas's pair scan, and of the floors it is measured against: one block of
// points tested against one point. A loop of a fixed, small length has no branch and compiles
// to vector code at the project's own optimisation level, where a loop of unknown length stays
// scalar.

namespace velmora::launcher {

/// Points one block holds.
inline constexpr int NearBlock = 16;

/// How many of the points j0 to j0 + NearBlock - 1 of the tables x, y, z lie within `limit` of
/// (px, py, pz): their squared distance, differences taken point minus (px, py, pz) and summed
/// in the order x, y, z in single precision, is at most `limit`. The block must lie inside the
/// tables.
inline int NearInBlock(const float* x, const float* y, const float* z, int j0, float px, float py,
                       float pz, float limit) {
    int near = 0;
    for (int l = 0; l < NearBlock; ++l) {
        const float dx = x[j0 + l] - px, dy = y[j0 + l] - py, dz = z[j0 + l] - pz;
        near += dx * dx + dy * dy + dz * dz <= limit ? 1 : 0;
    }
    return near;
}

} // namespace velmora::launcher
