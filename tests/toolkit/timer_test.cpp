/*
 * Checks when a form's timer runs its Tick handler, using a fake scheduler whose time moves only
 * when a test calls Advance. A timer needs a shown form, its enabled flag and a nonzero interval
 * before it ticks. Each test starts from a 50 ms interval and a counting handler, which some tests
 * replace.
 */
#include "tests/fakes/fake_services.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

using namespace toolkit;

struct TimerFixture : ::testing::Test, fakes::FakeForm {
    Timer& timer = form.Add<Timer>("tmr");
    int ticks = 0;
    void SetUp() override {
        timer.SetInterval(50);
        timer.Tick = [this] { ++ticks; };
    }
};

TEST_F(TimerFixture, TicksOnlyAfterTheFormLoadsAndWhileEnabled) {
    timer.SetEnabled(true);
    fx.Scheduler.Advance(200);
    EXPECT_EQ(ticks, 0) << "a form that is not loaded has no running timers";
    form.Show();
    fx.Scheduler.Advance(200);
    // 200 ms hold four intervals of 50, all counted from the moment the form is shown.
    EXPECT_EQ(ticks, 4);
    timer.SetEnabled(false);
    fx.Scheduler.Advance(200);
    EXPECT_EQ(ticks, 4);
}

TEST_F(TimerFixture, EnablingOrChangingTheIntervalRestartsTheCountdown) {
    form.Show();
    timer.SetEnabled(true);
    fx.Scheduler.Advance(40);
    timer.SetEnabled(true); // restart: the next tick is 50 ms from now
    fx.Scheduler.Advance(40);
    EXPECT_EQ(ticks, 0);
    // This happens at 80 ms, so the next tick is due at 180: the advance by 90 stops at 170, and
    // the last 10 reach it.
    timer.SetInterval(100);
    fx.Scheduler.Advance(90);
    EXPECT_EQ(ticks, 0);
    fx.Scheduler.Advance(10);
    EXPECT_EQ(ticks, 1);
}

TEST_F(TimerFixture, ZeroIntervalNeverTicks) {
    form.Show();
    timer.SetEnabled(true);
    timer.SetInterval(0);
    fx.Scheduler.Advance(1000);
    EXPECT_EQ(ticks, 0);
    // The timer was already counting down from 50 ms, so a zero interval must also cancel what was
    // scheduled.
    EXPECT_FALSE(fx.Scheduler.IsArmed(timer));
}

TEST_F(TimerFixture, ATickNeverReentersItsHandler) {
    form.Show();
    timer.SetEnabled(true);
    int depth = 0, deepest = 0;
    timer.Tick = [&] {
        ++ticks;
        ++depth;
        deepest = std::max(deepest, depth);
        // The nested call must return without running the handler, or both the depth and the tick
        // count would reach 2.
        timer.Fire(); // as a nested message loop inside the handler would
        --depth;
    };
    fx.Scheduler.Advance(50);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(deepest, 1);
}

TEST_F(TimerFixture, UnloadingTheFormStopsItsTimers) {
    form.Show();
    timer.SetEnabled(true);
    form.Unload();
    fx.Scheduler.Advance(500);
    EXPECT_EQ(ticks, 0);
}

TEST_F(TimerFixture, AHandlerThatDisablesItsTimerRunsOnce) {
    form.Show();
    timer.SetEnabled(true);
    timer.Tick = [&] {
        ++ticks;
        timer.SetEnabled(false);
    };
    // Ten intervals pass, so a timer that armed itself again after its handler returned would be
    // caught.
    fx.Scheduler.Advance(500);
    EXPECT_EQ(ticks, 1);
}

} // namespace
} // namespace velmora
