/*
 * Checks how a scroll bar keeps its value inside its range and when it runs its Change handler.
 * Every test starts at range 10 to 100 and value 100 with a counter as the handler, so expected
 * counts cover only what the test itself does.
 */
#include "tests/fakes/fake_services.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

using namespace toolkit;

struct ScrollBarFixture : ::testing::Test, fakes::FakeForm {
    ScrollBar& bar = form.Add<ScrollBar>("VScroll");
    int changes = 0;
    void SetUp() override {
        // The range is set before the value so that 100 is not clamped to an earlier range, and
        // the handler is attached last so that these moves go uncounted.
        bar.SetMin(10);
        bar.SetMax(100);
        bar.SetValue(100);
        bar.Change = [this] { ++changes; };
    }
};

TEST_F(ScrollBarFixture, SettingRangeThatMovesTheValueRunsTheHandlerOncePerMove) {
    // Raising the maximum leaves 100 inside the range: no event. Raising the minimum above
    // the value clamps it up: one event. Setting the value to the maximum: one more.
    bar.SetMax(1000);
    EXPECT_EQ(changes, 0);
    bar.SetMin(200);
    EXPECT_EQ(bar.Value(), 200);
    EXPECT_EQ(changes, 1);
    bar.SetValue(bar.Max());
    EXPECT_EQ(bar.Value(), 1000);
    EXPECT_EQ(changes, 2);
}

TEST_F(ScrollBarFixture, SettingTheSameValueRunsNoHandler) {
    bar.SetValue(100);
    EXPECT_EQ(changes, 0);
}

TEST_F(ScrollBarFixture, ValuesOutsideTheRangeAreClampedEitherWayRound) {
    struct Case {
        const char* name;
        std::int16_t min, max, request, expected;
    } cases[] = {
        {"below", 10, 100, 5, 10},
        {"above", 10, 100, 500, 100},
        {"reversed range below", 100, 10, 5, 10},
        {"reversed range above", 100, 10, 500, 100},
        {"inside", 10, 100, 42, 42},
    };
    // All rows share one bar, and changing the range may already move the value; the request
    // therefore comes last and decides the result.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bar.SetMin(c.min);
        bar.SetMax(c.max);
        bar.SetValue(c.request);
        EXPECT_EQ(bar.Value(), c.expected);
    }
}

TEST_F(ScrollBarFixture, HandlerSeesTheNewValue) {
    // Zero lies outside the range, so 37 can only have come from the handler, which must run after
    // the value is stored.
    std::int16_t seen = 0;
    bar.Change = [&] { seen = bar.Value(); };
    bar.SetValue(37);
    EXPECT_EQ(seen, 37);
}

} // namespace
} // namespace velmora
