#include "toolkit/system_random.h"

#include <gtest/gtest.h>

#include <set>

namespace velmora::toolkit {
namespace {

TEST(SystemRandomTest, DrawsLieInTheHalfOpenUnitInterval) {
    SystemRandom random;
    double sum = 0;
    constexpr int draws = 100000;
    for (int i = 0; i < draws; ++i) {
        const float r = random.Next();
        ASSERT_GE(r, 0.0f);
        ASSERT_LT(r, 1.0f);
        sum += r;
    }
    EXPECT_NEAR(sum / draws, 0.5, 0.01);
}

TEST(SystemRandomTest, ReseedsWithinOneClockInstantDoNotReplayNumbers) {
    // A tight loop reseeds many times per clock tick on a coarse clock; a reseed that replaced
    // the state with the clock reading would repeat the same draw.
    SystemRandom random;
    std::set<float> seen;
    for (int i = 0; i < 225; ++i) {
        random.Reseed();
        seen.insert(random.Next());
    }
    EXPECT_GE(seen.size(), 200u);
}

} // namespace
} // namespace velmora::toolkit
