#pragma once
#include <cstdint>
#include <string>

namespace velmora::fakes {

/// How long a seeded run goes and where its random numbers start, from two environment
/// variables (whole decimal numbers), so that a long run can be asked for and any run replayed
/// from the seed it printed.
struct SeededRun {
    long Count = 0;
    std::uint64_t Seed = 0;
    /// Empty when both variables were absent or valid; else what was wrong with them.
    std::string Error;

    /// One line to print before the run: the figures and how to replay them.
    std::string Describe(const char* countVariable, const char* seedVariable) const;
};

/// Reads the count and the seed; an absent or empty variable takes its default.
SeededRun ReadSeededRun(const char* countVariable, long defaultCount, const char* seedVariable,
                        std::uint64_t defaultSeed);

/// A seed of its own for part `index` of a run, so that parts do not share their numbers.
std::uint64_t PartSeed(std::uint64_t seed, std::uint64_t index);

} // namespace velmora::fakes
