#include "suite/launch_direction.h"
#include "tests/fakes/fake_services.h"
#include "toolkit/seeded_random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <tuple>

namespace velmora::suite {
namespace {

/// Exact components from three scripted draws. The values were taken from the launch
/// routines the two programs had before they shared this one; both programs' whole-state
/// hashes pin the same bits over whole runs.
TEST(RandomDirection, ScriptedDrawsGiveTheExactComponents) {
    struct Case {
        const char* name;
        float draws[3];
        ThirdCosine third;
        Direction expected;
    };
    const Case cases[] = {
        {"theta 54, sixth order: c3, c2, c1",
         {0.3f, 0.6f, 0.9f},
         ThirdCosine::SingleRoot,
         {0x1.92f3fap-1f, -0x1.7fc1cep-3f, 0x1.2cf22ep-1f}},
        {"theta above 90, first order",
         {0.7f, 0.25f, 0.05f},
         ThirdCosine::DoubleRoot,
         {-0x1.2cf23p-1f, 0x1.d0e2e2p-2f, 0x1.56d96ep-1f}},
        {"simulation: remainder rounded before its root",
         {0.01f, 0.01f, 0},
         ThirdCosine::SingleRoot,
         {0x1.ffbf52p-1f, 0x1.f8583p-6f, 0x1.99dd28p-8f}},
        {"launcher: root of the unrounded remainder",
         {0.01f, 0.01f, 0},
         ThirdCosine::DoubleRoot,
         {0x1.ffbf52p-1f, 0x1.f8583p-6f, 0x1.99dd2ap-8f}},
        {"nothing left for the third cosine: it is 1",
         {0, 0, 0},
         ThirdCosine::SingleRoot,
         {1, 0x1.d1a626p-50f, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fakes::FakeRandom random;
        random.Script = {c.draws[0], c.draws[1], c.draws[2], 0.75f};
        const Direction d = RandomDirection(random, c.third);
        EXPECT_EQ(d.X, c.expected.X);
        EXPECT_EQ(d.Y, c.expected.Y);
        EXPECT_EQ(d.Z, c.expected.Z);
        EXPECT_EQ(random.Script.size(), 1u) << "three draws, no more";
        EXPECT_EQ(random.Reseeds, 0) << "reseeding is the caller's";
    }
}

TEST(RandomDirection, TheThirdDrawHandsTheCosinesToTheAxesInSixWays) {
    // c1, c2, c3 for theta 54 and phi 0.6 of its range; order n takes the n-th permutation.
    const float c[3] = {0x1.2cf22ep-1f, -0x1.7fc1cep-3f, 0x1.92f3fap-1f};
    const int axes[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
    for (int order = 1; order <= 6; ++order) {
        SCOPED_TRACE(order);
        fakes::FakeRandom random;
        random.Script = {0.3f, 0.6f, (static_cast<float>(order) - 0.5f) / 6};
        const Direction d = RandomDirection(random, ThirdCosine::SingleRoot);
        const int* a = axes[order - 1];
        EXPECT_EQ(std::make_tuple(d.X, d.Y, d.Z), std::make_tuple(c[a[0]], c[a[1]], c[a[2]]));
    }
}

TEST(RandomDirection, SeededDirectionsAreUnitVectorsInEveryOrder) {
    for (const ThirdCosine third : {ThirdCosine::SingleRoot, ThirdCosine::DoubleRoot}) {
        SCOPED_TRACE(third == ThirdCosine::SingleRoot ? "single root" : "double root");
        toolkit::SeededRandom random(20261222);
        std::set<std::tuple<bool, bool, bool>> negativeAxes;
        int nothingLeft = 0;
        for (int n = 0; n < 20000; ++n) {
            SCOPED_TRACE(n);
            const Direction d = RandomDirection(random, third);
            const double squares = double{d.X} * d.X + double{d.Y} * d.Y + double{d.Z} * d.Z;
            if (std::fabs(squares - 1) > 2e-6) {
                // When c1² + c2² rounds to 1 or more, the third cosine is a full 1: the launch
                // is then faster than the others, as it has always been.
                ++nothingLeft;
                ASSERT_NEAR(squares, 2.0, 2e-6);
                ASSERT_TRUE(d.X == 1 || d.Y == 1 || d.Z == 1);
            }
            negativeAxes.insert({d.X < 0, d.Y < 0, d.Z < 0});
        }
        EXPECT_LT(nothingLeft, 20) << "only where rounding leaves nothing";
        // The first two cosines take either sign and may land on any axis; the third never
        // is negative, so every sign pattern but all three negative turns up.
        EXPECT_EQ(negativeAxes.size(), 7u);
    }
}

} // namespace
} // namespace velmora::suite
