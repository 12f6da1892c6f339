#include "launcher/optim_boles.h"
#include "tests/fakes/fake_services.h"
#include "tests/support/scoped_locale.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace velmora {
namespace {

using launcher::Optim_Boles;

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// A benchmark window with a stand-in menu window, its budget file in a fresh folder, and a
/// clock that moves only when a period is checked.
struct BenchmarkRun {
    explicit BenchmarkRun(float timeOfDay = 43200) {
        fx.Time.Monotonic = 5000;
        fx.Time.TimeOfDay = timeOfDay;
        menu.Load = [this] {
            ++menuLoads;
            fileAtMenuLoad = ReadBytes(path);
            posYAtMenuLoad = bench.Gas.PosY[0];
        };
        bench.Show();
    }

    /// Runs one measuring period whose check reads `elapsed` seconds on the monotonic clock
    /// (the time of day moves as much, wrapping at midnight). The first check comes on the
    /// 11th tick after load, every later one on the 10th tick after the raise.
    void Period(double elapsed) {
        const int quietTicks = first ? 10 : 9;
        first = false;
        const std::int16_t count = bench.Gas.ParticleCount;
        for (int t = 0; t < quietTicks; ++t) {
            fx.Scheduler.Advance(50);
        }
        ASSERT_EQ(bench.Gas.ParticleCount, count) << "checked too early";
        ASSERT_EQ(menuLoads, 0) << "checked too early";
        fx.Time.Monotonic += elapsed;
        fx.Time.TimeOfDay = static_cast<float>(std::fmod(fx.Time.TimeOfDay + elapsed, 86400.0));
        fx.Scheduler.Advance(50);
    }

    support::ScratchFolder folder{"velmora_benchmark"};
    std::string path = folder.File("Optim_boles.txt");
    fakes::FakeEnvironment fx;
    toolkit::Form menu{fx.Env, "Velmora"};
    Optim_Boles bench{fx.Env, menu, path};
    bool first = true;
    int menuLoads = 0;
    std::string fileAtMenuLoad;
    float posYAtMenuLoad = 0;
};

/// After the benchmark: the count, one square at load and one per raise, and, once it has
/// ended, the budget file's bytes, the menu shown once and the benchmark stopped and hidden.
void ExpectOutcome(BenchmarkRun& run, bool ended, std::int16_t count) {
    EXPECT_EQ(run.bench.Gas.ParticleCount, count);
    EXPECT_EQ(run.bench.lblPunts.Caption(), std::string((count - 40) / 10, 'n'));
    EXPECT_EQ(run.menuLoads, ended ? 1 : 0);
    EXPECT_EQ(run.menu.Visible(), ended);
    EXPECT_EQ(run.bench.Visible(), !ended);
    EXPECT_EQ(run.fx.Scheduler.IsArmed(run.bench.tmrRelloOptim), !ended);
    const std::string expectedFile =
        ended ? " .07\r\n " + std::to_string(count) + "\r\n" : std::string();
    EXPECT_EQ(ReadBytes(run.path), expectedFile);
}

TEST(Benchmark, TheCountGrowsByTenWhileTenTicksKeepWithinTheAllowance) {
    struct Case {
        const char* name;
        float timeOfDay;
        std::vector<double> periods; ///< elapsed seconds read at each check
        std::int16_t count;
    };
    const Case cases[] = {
        {"too slow for 50 writes 50", 43200, {0.8}, 50},
        {"exactly 0.7 s passes", 43200, {0.7, 0.75}, 60},
        {"just over 0.7 s ends", 43200, {0.7000001}, 50},
        {"a slow period across midnight is still slow", 86399.9f, {0.8}, 50},
        {"a fast period across midnight passes", 86399.9f, {0.5, 0.8}, 60},
        {"a reading before the period's start never passes", 43200, {-0.1}, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BenchmarkRun run(c.timeOfDay);
        for (double elapsed : c.periods) {
            run.Period(elapsed);
        }
        ExpectOutcome(run, true, c.count);
    }
}

TEST(Benchmark, AFastComputerRaisesUpTo400AndTheCheckAt400EndsIt) {
    BenchmarkRun run;
    for (int raise = 0; raise < 35; ++raise) {
        run.Period(0.1);
    }
    {
        SCOPED_TRACE("at 390 a pass raises to 400");
        ExpectOutcome(run, false, 400);
    }
    run.Period(0.1);
    {
        SCOPED_TRACE("the next check ends it");
        ExpectOutcome(run, true, 400);
    }
}

TEST(Benchmark, TheLastTickWritesTheFileShowsTheMenuThenStillMovesTheGas) {
    BenchmarkRun run;
    run.Period(0.9);
    EXPECT_EQ(run.fileAtMenuLoad, " .07\r\n 50\r\n");
    EXPECT_NE(run.bench.Gas.PosY[0], run.posYAtMenuLoad);
    // Nothing more happens afterwards.
    const float y = run.bench.Gas.PosY[0];
    run.fx.Scheduler.Advance(1000);
    EXPECT_EQ(run.bench.Gas.PosY[0], y);
    EXPECT_EQ(run.menuLoads, 1);
}

TEST(Benchmark, TheAllowanceAndTheFileKeepTheirPointUnderTheUsersCommaLocale) {
    const support::ScopedLocale catalan(support::CatalanLocale);
    ASSERT_TRUE(catalan.Applied())
        << support::CatalanLocale << " is missing: scripts/install-deps.sh generates it";
    BenchmarkRun run;
    EXPECT_EQ(run.bench.TickAllowance, 0.07f);
    run.Period(0.5);
    run.Period(0.9);
    EXPECT_EQ(run.fileAtMenuLoad, " .07\r\n 60\r\n");
}

TEST(Benchmark, LoadPlacesTheCanvasAndTheRowOfSquaresBesideTheTitle) {
    BenchmarkRun run;
    const Optim_Boles& b = run.bench;
    EXPECT_EQ(b.State(), toolkit::WindowState::Maximized);
    EXPECT_EQ(b.TickAllowance, 0.07f);
    EXPECT_EQ(b.Caja.Left(), 360);
    EXPECT_EQ(b.Caja.Top(), 768);
    EXPECT_EQ(b.Caja.Width(), 8000);
    EXPECT_EQ(b.Caja.Height(), 8000);
    EXPECT_EQ(b.Gas.ParticleCount, 50);
    EXPECT_EQ(b.Gas.Diameter, 256);
    EXPECT_EQ(b.lblOptim.Caption(), "Optimitzant el nombre de partícules  ");
    EXPECT_EQ(b.lblPunts.Caption(), "n");
    EXPECT_EQ(b.lblPunts.Font().Name, "Wingdings");
    EXPECT_GT(b.lblOptim.Width(), 0);
    EXPECT_EQ(b.lblPunts.Left(), b.lblOptim.Left() + b.lblOptim.Width());
    EXPECT_EQ(b.lblPunts.Top(), b.lblOptim.Top() - 20);
    EXPECT_EQ(b.tmrRelloOptim.Interval(), 50);
}

} // namespace
} // namespace velmora
