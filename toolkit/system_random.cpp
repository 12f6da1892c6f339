#include "toolkit/system_random.h"

#include <chrono>

namespace velmora::toolkit {

namespace {

constexpr std::uint64_t Golden = 0x9E3779B97F4A7C15ULL;

/// The splitmix64 finaliser: a bijection of 64-bit words that spreads every input bit.
std::uint64_t Mix(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

std::uint64_t ClockReading() {
    return static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

} // namespace

SystemRandom::SystemRandom()
    : state_(Mix(ClockReading() ^
                 static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(this)))) {}

float SystemRandom::Next() {
    state_ += Golden;
    // The top 24 bits fill a float's mantissa exactly, so the largest value is 1 - 2^-24.
    const std::uint64_t bits = Mix(state_) >> 40;
    return static_cast<float>(bits) * (1.0f / 16777216.0f);
}

void SystemRandom::Reseed() {
    // Folding the reading into the running state, with a counter that differs on every call,
    // keeps two reseeds within one clock tick from replaying the same numbers.
    ++reseeds_;
    state_ = Mix(state_ ^ ClockReading() ^ (reseeds_ * Golden));
}

} // namespace velmora::toolkit
