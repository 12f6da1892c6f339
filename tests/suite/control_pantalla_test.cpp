/*
 * Drives the start-up window in a fake environment whose screen width and clock the tests set
 * themselves. Showing the window arms nothing visible until time advances; the first tick then
 * passes the scale to the program's step, loads and shows the next window and closes the start-up
 * one. The tests check that order, and that the labels stay hidden throughout.
 */
#include "suite/control_pantalla.h"
#include "tests/fakes/fake_services.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace velmora::suite {
namespace {

using Frame = ControlPantalla::Frame;

/// Both programs' start-up windows: the scale reaches the program's step from the maximised
/// window's width before the next window loads, once, and the window then goes away without
/// ever showing its labels.
TEST(ControlPantalla, FirstTickHandsTheScaleOverBeforeTheNextWindowLoads) {
    struct Case {
        const char* name;
        Frame frame;
        float screenWidth;
        float factor;
        bool scaled;
    };
    // Widths are 15 units per pixel: 800 * 15 = 12000 and 1152 * 15 = 17280. The pairs 16000 and
    // 16001, 13999 and 14000 sit on either side of the limits between which the factor stays 1.
    const Case cases[] = {
        {"launcher, 16000 keeps 1", Frame::NoTitleBar, 16000, 1, false},
        {"launcher, 16001 gives 1.125", Frame::NoTitleBar, 16001, 1.125f, true},
        {"launcher, 13999 gives 0.78125", Frame::NoTitleBar, 13999, 0.78125f, true},
        {"simulation, 800 px screen", Frame::TitleBar, 12000, 0.78125f, true},
        {"simulation, 14000 keeps 1", Frame::TitleBar, 14000, 1, false},
        {"simulation, 1152 px screen", Frame::TitleBar, 17280, 1.125f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fakes::FakeEnvironment fx;
        fx.Display.Width = c.screenWidth;
        toolkit::Form next(fx.Env, "Next");
        std::vector<DisplayScale> handed;
        std::optional<DisplayScale> seenByNext;
        // No case expects 0.5, so a next window that loaded before the step had stored its scale
        // would be noticed.
        DisplayScale kept{0.5f, true};
        const ControlPantalla::StartUpStep keep = KeepScale(kept);
        ControlPantalla start(
            fx.Env, next,
            [&](const DisplayScale& chosen) {
                handed.push_back(chosen);
                keep(chosen);
            },
            c.frame);
        // Copies the scale at the moment of loading; looking at kept after the run could not show
        // which came first.
        next.Load = [&] { seenByNext = kept; };

        start.Show();
        EXPECT_EQ(start.State(), toolkit::WindowState::Maximized);
        EXPECT_EQ(start.HasTitleBar(), c.frame == Frame::TitleBar);
        fx.Scheduler.Advance(0);
        EXPECT_TRUE(handed.empty()) << "nothing happens before the first tick";
        EXPECT_FALSE(next.Loaded());
        fx.Scheduler.Advance(1);
        // Further time passes so that a timer left running would tick again and hand over a second
        // scale.
        fx.Scheduler.Advance(100);

        ASSERT_EQ(handed.size(), 1u) << "the start-up runs once";
        // Exact comparison works here because 1, 1.125 and 0.78125 (25/32) have exact float
        // values.
        EXPECT_EQ(handed[0].ScaleFactor, c.factor);
        EXPECT_EQ(handed[0].ScaledLayout, c.scaled);
        ASSERT_TRUE(seenByNext.has_value());
        EXPECT_EQ(seenByNext->ScaleFactor, c.factor) << "the next window's load step reads it";
        EXPECT_EQ(seenByNext->ScaledLayout, c.scaled);
        EXPECT_TRUE(next.Visible());
        EXPECT_EQ(std::count(fx.Windows.Shown.begin(), fx.Windows.Shown.end(), "Next"), 1);
        EXPECT_FALSE(start.Loaded());
        EXPECT_EQ(fx.Windows.Closed, std::vector<std::string>{"ControlPantalla"});
        EXPECT_FALSE(start.Timer1.Enabled());
        EXPECT_FALSE(fx.Scheduler.IsArmed(start.Timer1));
    }
}

TEST(ControlPantalla, NeverShowsItsLabels) {
    fakes::FakeEnvironment fx;
    toolkit::Form next(fx.Env, "Next");
    ControlPantalla start(fx.Env, next, {}, Frame::TitleBar);
    // Reads both labels anew at each call, so the same check serves before showing, after showing
    // and after the tick.
    const auto labelsHidden = [&] { return !start.Label1.Visible() && !start.Label2.Visible(); };
    EXPECT_TRUE(labelsHidden());
    start.Show();
    EXPECT_TRUE(labelsHidden());
    fx.Scheduler.Advance(1);
    EXPECT_TRUE(labelsHidden());
    EXPECT_TRUE(next.Visible()) << "a program without a step of its own still goes on";
}

} // namespace
} // namespace velmora::suite
