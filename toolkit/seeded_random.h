#pragma once
#include "toolkit/services.h"

#include <cstdint>

namespace velmora::toolkit {

/// Reproducible uniform numbers in [0, 1) from a 64-bit seed (SplitMix64). A reseed mixes
/// nothing from the clock, so a run replays exactly from the seed it started with: what tests
/// and the build-time document writer use where SystemRandom would differ on every run.
class SeededRandom final : public Random {
  public:
    explicit SeededRandom(std::uint64_t seed) : state_(seed) {}
    float Next() override {
        state_ += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = state_;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        // The top 24 bits: every value is exact in single precision and below 1.
        return static_cast<float>(z >> 40) * (1.0f / 16777216.0f);
    }
    void Reseed() override {}

  private:
    std::uint64_t state_;
};

} // namespace velmora::toolkit
