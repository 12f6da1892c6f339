#include "launcher/optim_boles.h"
#include "launcher/particle_box.h"
#include "launcher/velmora.h"
#include "suite/control_pantalla.h"
#include "tests/fakes/fake_services.h"
#include "tests/fakes/fuzz_session.h"
#include "toolkit/seeded_random.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace velmora::launcher {
namespace {

/// The fuzzer's default length and seed; VELMORA_FUZZ_COMMANDS and VELMORA_FUZZ_SEED change
/// them.
constexpr long DefaultFuzzCommands = 100000;
constexpr std::uint64_t DefaultFuzzSeed = 20250603;

/// The commands after which the launcher may end.
const std::set<std::string> ExitCommands = {"OpcionsSortir", "lblFi"};

/// One run of the launcher, from its start-up window on, as a user starts it.
struct Program : fakes::SeededEnvironment {
    LauncherScale scale;
    Velmora menu;
    Optim_Boles bench;
    suite::ControlPantalla startup;

    Program(std::uint64_t seed, fakes::ScreenSize screen, float midnightOffset,
            const std::string& budgetPath)
        : fakes::SeededEnvironment(seed, screen, midnightOffset),
          menu(fx.Env, scale, "/suite", budgetPath), bench(fx.Env, menu, budgetPath),
          startup(fx.Env, bench, suite::KeepScale(scale),
                  suite::ControlPantalla::Frame::NoTitleBar) {
        startup.Show();
    }
    bool Ended() const { return fx.Windows.ExitStatus != -1; }
};

/// Every particle of a gas inside its box, finite, no faster on any axis than its launch speed
/// (exchanges hand over components rounded to whole twips), and drawn by its own visible
/// circle at its projected place and size; the circles beyond the count hidden. Empty when
/// all hold, else the first broken.
std::string Broken(const ParticleBox& g) {
    const bool menu = g.Variant() == GasVariant::Menu;
    for (int i = 0; i < ParticleBox::MaxParticles; ++i) {
        const auto a = static_cast<std::size_t>(i);
        const auto particle = [i] { return " (particle " + std::to_string(i) + ")"; };
        const toolkit::Shape& circle = g.Cercle[i];
        if (i >= g.ParticleCount) {
            if (circle.Visible()) {
                return "a circle beyond the count shows" + particle();
            }
            continue;
        }
        for (float v : {g.PosX[a], g.PosY[a], g.PosZ[a], g.VelX[a], g.VelY[a], g.VelZ[a],
                        g.ScreenLeft[a], g.ScreenTop[a], g.CircleSize[a]}) {
            if (!std::isfinite(v)) {
                return "not finite" + particle();
            }
        }
        struct Axis {
            float Pos, Vel, Low, Extent;
        };
        for (const Axis& x : {Axis{g.PosX[a], g.VelX[a], g.LowX, g.BoxWidth},
                              Axis{g.PosY[a], g.VelY[a], g.LowY, g.BoxHeight},
                              Axis{g.PosZ[a], g.VelZ[a], g.LowZ, g.BoxDepth}}) {
            if (x.Pos < x.Low || x.Pos > x.Extent - g.Diameter) {
                return "outside the box" + particle();
            }
            if (std::fabs(x.Vel) > g.Speed + 0.5f) {
                return "faster than it was launched" + particle();
            }
        }
        const float size = menu ? g.CircleSize[a] : g.Diameter;
        if (!circle.Visible() || circle.Left() != g.ScreenLeft[a] ||
            circle.Top() != g.ScreenTop[a] || circle.Width() != size || circle.Height() != size) {
            return "the circle is not where and how the particle is drawn" + particle();
        }
    }
    return {};
}

// VELMORA_FUZZ_COMMANDS random user actions from the seed VELMORA_FUZZ_SEED, each taken among
// those possible at that moment: the enabled menu commands of the open windows, clicks and
// mouse moves on their labels, buttons and canvas and on the window itself, and time for every
// armed timer, while the computer's speed (the rate of the clock the benchmark measures)
// changes now and then, so that the benchmark ends at any count. Starting the simulation
// succeeds or fails at random. The launcher is started now and then on a screen of another
// class. After every action both gases keep their invariants, and the launcher ends only
// through "Sortir" or "Fi " (then it starts again).
TEST(InterfaceFuzz, RandomUserActionsKeepTheLauncherWhole) {
    fakes::InterfaceFuzzer::Weights weights;
    weights.Extra = 5;
    fakes::FuzzSession<Program> session("Velmora3", DefaultFuzzCommands, DefaultFuzzSeed, weights,
                                        ExitCommands);
    const fakes::SeededRun& run = session.Run;
    ASSERT_TRUE(run.Error.empty()) << run.Error;
    fakes::InterfaceFuzzer& fuzzer = session.Fuzzer;
    fakes::Choices& choose = fuzzer.Random();
    std::unique_ptr<Program>& p = session.P;
    std::map<int, int> budgets;
    const auto start = [&session] { session.Start(); };
    fuzzer.AddExtra("Velmora", [&p](fakes::Choices& c) {
        if (p->menu.Visible()) {
            p->menu.Form_MouseMove(0, 0, c.Next() * p->menu.Width(), c.Next() * p->menu.Height());
        }
    });
    start();

    const auto began = std::chrono::steady_clock::now();
    for (long i = 0; i < run.Count; ++i) {
        if (choose.Chance(1.0f / 4000)) {
            start();
        }
        if (choose.Chance(0.02f)) {
            p->clock.Rate = 0.5 + 1.5 * choose.Next();
        }
        p->fx.Desktop.Next = choose.Chance(0.7f)
                                 ? toolkit::Result::Success()
                                 : toolkit::Result::Failure("execv: No such file or directory");
        const bool measuring = p->bench.tmrRelloOptim.Enabled();
        const std::string action = fuzzer.Act({&p->startup, &p->bench, &p->menu}, p->fx.Scheduler);
        if (measuring && !p->bench.tmrRelloOptim.Enabled()) {
            ++budgets[p->bench.Gas.ParticleCount];
        }
        if (p->Ended()) {
            ASSERT_TRUE(session.EndedByExitCommand())
                << "the launcher ended" << fuzzer.At(i, action, run.Seed);
            start();
            continue;
        }
        // A gas is seeded by its window's load step.
        for (const ParticleBox* gas : {&p->bench.Gas, &p->menu.Gas}) {
            const std::string broken =
                gas->Cercle[0].Owner().Loaded() ? Broken(*gas) : std::string();
            ASSERT_TRUE(broken.empty())
                << broken << " in the gas of " << gas->Cercle[0].Owner().Name()
                << fuzzer.At(i, action, run.Seed);
        }
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - began;
    std::cout << "[ fuzz     ] " << run.Count << " actions, " << session.Starts
              << " starts; the benchmark ended at";
    for (const auto& [count, n] : budgets) {
        std::cout << " " << count << " (" << n << ")";
    }
    std::cout << "; " << took.count() << " s\n[ fuzz     ] used:" << fuzzer.UseSummary()
              << std::endl;
}

} // namespace
} // namespace velmora::launcher
