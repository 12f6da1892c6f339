#include "simulation/ui/chronometer.h"

#include "simulation/ui/solubilitat.h"
#include "tests/simulation/scene_window.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace velmora::simulation {
namespace {

/// The chronometer of a loaded window, driven by the real timer on virtual time. Each tick
/// comes 4 ms after its tenth of a second, as a real timer fires a little late. The time of
/// day passes midnight one second after the first start while the monotonic clock counts on,
/// so every case also shows that a run across midnight counts right.
struct Stopwatch {
    SceneWindow s;
    Solubilitat& w = s.w;
    double origin = 7000.25; ///< monotonic reading at the latest start
    int ticks = 0;           ///< ticks since the latest start

    Stopwatch() {
        s.fx.Time.Monotonic = origin;
        s.fx.Time.TimeOfDay = 86399;
    }
    void Open() { w.EinesCrono.Click(); }
    /// The start/stop button; a start counts the ticks from zero again.
    void Press() {
        if (!w.Crono.Enabled()) {
            origin = s.fx.Time.Monotonic;
            ticks = 0;
        }
        w.cmdIniciCrono.Click();
    }
    void Tick(int n) {
        for (int i = 0; i < n; ++i) {
            ++ticks;
            s.fx.Time.Monotonic = origin + ticks * 0.1 + 0.004;
            s.fx.Time.TimeOfDay = static_cast<float>(std::fmod(86399 + ticks * 0.1, 86400));
            s.fx.Scheduler.Advance(100);
        }
    }
    /// Time passes without a tick being looked at (the chronometer is stopped or closed).
    void Wait(double seconds) {
        s.fx.Time.Monotonic += seconds;
        s.fx.Scheduler.Advance(static_cast<int>(seconds * 1000));
    }
    void ExpectBoxes(const char* minutes, const char* seconds, const char* hundredths) {
        EXPECT_EQ(w.lblMinuts.Caption(), minutes);
        EXPECT_EQ(w.lblSegons.Caption(), seconds);
        if (hundredths != nullptr) {
            EXPECT_EQ(w.lblCent.Caption(), hundredths);
        }
    }
};

// Every number in a box has its leading blank. The hundredths are refreshed each tick, the
// seconds when the hundredths fall back, the minutes while the seconds read 59, so the new minute
// shows at the tick where the seconds go from 59 to 0; after 59:59 the chronometer starts again
// from zero by itself.
TEST(Chronometer, TicksCountMinutesSecondsAndHundredths) {
    struct Case {
        const char* Name;
        int Ticks; ///< since the start
        const char *Minutes, *Seconds, *Hundredths;
    };
    const Case cases[] = {
        {"right after the start", 0, "0", "0", "0"},
        {"first tick", 1, "0", "0", " 10"},
        {"0.9 s", 9, "0", "0", " 90"},
        {"1.0x s", 10, "0", " 1", " 0"},
        {"1.5 s", 15, "0", " 1", " 50"},
        {"59.5 s: the minutes are recomputed", 595, " 0", " 59", " 50"},
        {"60 s passed", 600, " 1", " 0", " 0"},
        {"61.2 s", 612, " 1", " 1", " 20"},
        {"59:59.5", 35995, " 59", " 59", " 50"},
        {"59:59 passed: from zero again", 36000, " 0", " 0", nullptr},
        {"1.2 s into the second hour", 36012, " 0", " 1", nullptr},
    };
    Stopwatch c;
    c.Open();
    EXPECT_TRUE(c.w.picCrono.Visible());
    c.Press();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.Name);
        c.Tick(k.Ticks - c.ticks);
        c.ExpectBoxes(k.Minutes, k.Seconds, k.Hundredths);
    }
    EXPECT_TRUE(c.w.Crono.Enabled());
}

// The start button alternates: a stop keeps the last values, the next start is always from zero.
TEST(Chronometer, StopKeepsTheValuesAndTheNextStartIsFromZero) {
    Stopwatch c;
    c.Open();
    c.Press();
    c.Tick(25);
    c.ExpectBoxes("0", " 2", " 50");
    c.Press();
    EXPECT_FALSE(c.w.Crono.Enabled());
    EXPECT_FALSE(c.s.fx.Scheduler.IsArmed(c.w.Crono));
    c.Wait(5);
    c.ExpectBoxes("0", " 2", " 50");

    c.Press();
    c.ExpectBoxes("0", "0", "0");
    c.Tick(1);
    c.ExpectBoxes("0", "0", " 10");
}

// Opened for the first time the panel shows three empty boxes; "Tancar" hides it, stops the
// chronometer and leaves "0" in each box, which reopening shows.
TEST(Chronometer, CloseAndReopen) {
    Stopwatch c;
    EXPECT_FALSE(c.w.picCrono.Visible());
    c.Open();
    c.ExpectBoxes("", "", "");
    c.Press();
    c.Tick(17);
    c.Open(); // opening again only shows the panel
    EXPECT_TRUE(c.w.Crono.Enabled());
    c.ExpectBoxes("0", " 1", " 70");

    c.w.cmdTancarCrono.Click();
    EXPECT_FALSE(c.w.picCrono.Visible());
    EXPECT_FALSE(c.w.Crono.Enabled());
    c.Wait(3);
    c.Open();
    EXPECT_TRUE(c.w.picCrono.Visible());
    EXPECT_FALSE(c.w.Crono.Enabled());
    c.ExpectBoxes("0", "0", "0");
}

// The chronometer has its own timer: freezing the picture, moving the thermometer and the reset
// neither stop nor clear it.
TEST(Chronometer, FreezingResetAndThermometerLeaveItRunning) {
    Stopwatch c;
    Solubilitat& w = c.w;
    w.SolidKCl.Choose();
    w.EinesCrono.Choose();
    c.Press();
    w.AccionsLiquid.Choose();
    c.Tick(12);
    w.AccionsCongelar.Choose();
    c.Tick(3);
    w.VScrollTemp.SetValue(500);
    c.Tick(3);
    w.AccionsInici.Choose();
    EXPECT_TRUE(w.picCrono.Visible());
    EXPECT_TRUE(w.Crono.Enabled());
    EXPECT_TRUE(c.s.fx.Scheduler.IsArmed(w.Crono));
    c.Tick(7);
    c.ExpectBoxes("0", " 2", " 50");
}

} // namespace
} // namespace velmora::simulation
