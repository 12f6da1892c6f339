/*
 * Shows the start-up window on a fake screen of a given width, advances the scheduler to the first
 * tick and checks the chosen scale, the opened benchmark window and the unloading of the start-up
 * window. The benchmark's Load handler copies the scale at that moment, so the test also catches a
 * scale written too late. Before the tick, nothing may have loaded.
 */
#include "launcher/control_pantalla.h"
#include "tests/fakes/fake_services.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

using launcher::ControlPantalla;
using launcher::LauncherScale;

TEST(LauncherStartUp, TheMaximisedWidthChoosesTheScaleBeforeTheBenchmarkLoads) {
    struct Case {
        const char* name;
        float screenWidth;
        float factor;
        bool scaled;
    };
    const Case cases[] = {
        {"16000 keeps 1", 16000, 1, false},
        {"16001 gives 1.125", 16001, 1.125f, true},
        {"14000 keeps 1", 14000, 1, false},
        {"13999 gives 0.78125", 13999, 0.78125f, true},
        {"1152 pixels give 1.125", 17280, 1.125f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fakes::FakeEnvironment fx;
        fx.Display.Width = c.screenWidth;
        // Starts from a factor no row expects, so a start-up that left the scale alone would fail
        // the unscaled rows too.
        LauncherScale scale{0.5f, true};
        toolkit::Form benchmark(fx.Env, "Optim_Boles");
        LauncherScale seenByBenchmark{};
        benchmark.Load = [&] { seenByBenchmark = scale; };
        ControlPantalla start(fx.Env, scale, benchmark);

        start.Show();
        EXPECT_FALSE(start.Label1.Visible());
        EXPECT_FALSE(start.Label2.Visible());
        EXPECT_FALSE(benchmark.Loaded()) << "nothing happens before the first tick";
        fx.Scheduler.Advance(1);

        EXPECT_EQ(scale.ScaleFactor, c.factor);
        EXPECT_EQ(scale.ScaledLayout, c.scaled);
        EXPECT_EQ(seenByBenchmark.ScaleFactor, c.factor);
        EXPECT_TRUE(benchmark.Visible());
        EXPECT_FALSE(start.Loaded());
        EXPECT_FALSE(start.Label1.Visible());
        EXPECT_FALSE(start.Label2.Visible());
        EXPECT_FALSE(fx.Scheduler.IsArmed(start.Timer1)) << "the start-up runs once";
    }
}

} // namespace
} // namespace velmora
