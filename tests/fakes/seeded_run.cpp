/*
 * Reads a run's count and seed from the environment, words the line that replays it, and derives
 * separate seeds for its parts.
 */
#include "tests/fakes/seeded_run.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

namespace velmora::fakes {

namespace {

/// A whole decimal number filling the whole text, or false.
template <class T> bool ParseWhole(const char* text, T& out) {
    const char* end = text + std::strlen(text);
    const auto [last, error] = std::from_chars(text, end, out);
    // Stopping short of the end refuses "12x"; from_chars itself refuses a leading space or plus
    // sign and a number too large for T.
    return error == std::errc{} && last == end;
}

} // namespace

SeededRun ReadSeededRun(const char* countVariable, long defaultCount, const char* seedVariable,
                        std::uint64_t defaultSeed) {
    SeededRun run{defaultCount, defaultSeed, {}};
    // An empty variable counts as unset and keeps the default. Check Error before using the
    // result: after "12x" Count already holds 12.
    if (const char* text = std::getenv(countVariable); text != nullptr && *text != '\0') {
        if (!ParseWhole(text, run.Count) || run.Count < 0) {
            run.Error += std::string(countVariable) + " is not a count: \"" + text + "\". ";
        }
    }
    if (const char* text = std::getenv(seedVariable); text != nullptr && *text != '\0') {
        if (!ParseWhole(text, run.Seed)) {
            run.Error += std::string(seedVariable) + " is not a whole number: \"" + text + "\".";
        }
    }
    return run;
}

std::string SeededRun::Describe(const char* countVariable, const char* seedVariable) const {
    return std::to_string(Count) + " from seed " + std::to_string(Seed) + " (replay with " +
           countVariable + "=" + std::to_string(Count) + " " + seedVariable + "=" +
           std::to_string(Seed) + ")";
}

// Unsigned arithmetic wraps by definition, so any seed and index will do. The index + 1 matters
// for seed 0 with index 0: the steps below turn 0 into 0.
std::uint64_t PartSeed(std::uint64_t seed, std::uint64_t index) {
    // SplitMix64's finaliser of the pair: neighbouring indices give unrelated seeds.
    std::uint64_t z = seed + 0x9E3779B97F4A7C15ull * (index + 1);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

} // namespace velmora::fakes
