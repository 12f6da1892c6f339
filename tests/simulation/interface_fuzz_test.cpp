#include "simulation/startup/start_up.h"
#include "simulation/state/shared_kinetics.h"
#include "simulation/ui/solubilitat.h"
#include "suite/budget_file.h"
#include "suite/control_pantalla.h"
#include "tests/fakes/fake_services.h"
#include "tests/fakes/fuzz_session.h"
#include "tests/simulation/state_invariants.h"
#include "toolkit/seeded_random.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace velmora::simulation {
namespace {

/// The fuzzer's default length and seed; VELMORA_FUZZ_COMMANDS and VELMORA_FUZZ_SEED change
/// them.
constexpr long DefaultFuzzCommands = 100000;
constexpr std::uint64_t DefaultFuzzSeed = 20250602;

/// The commands after which the program may end.
const std::set<std::string> ExitCommands = {"ArxiuSortir"};

/// One run of the program, from its start-up window on, as a user starts it.
struct Program : fakes::SeededEnvironment {
    SharedKinetics k;
    Solubilitat w{fx.Env, k};
    suite::ControlPantalla startup;
    StateInvariants invariants{k, w};
    /// The first invariant that a clock tick broke.
    std::string tickBroken;

    Program(std::uint64_t seed, fakes::ScreenSize screen, float midnightOffset,
            const std::string& budgetPath)
        : fakes::SeededEnvironment(seed, screen, midnightOffset),
          startup(fx.Env, w, StartUpStep(k, budgetPath), suite::ControlPantalla::Frame::TitleBar) {
        // Every tick of the simulation clock, however it comes, checks what a tick must keep.
        w.tmrRellotge.Tick = [this, tick = w.tmrRellotge.Tick] {
            invariants.BeforeTick();
            tick();
            if (tickBroken.empty()) {
                tickBroken = invariants.AfterTick();
            }
        };
        startup.Show();
        // The start-up window's first tick measures the screen and opens the main window.
        fx.Scheduler.Advance(1);
    }
    bool Ended() const { return fx.Windows.ExitStatus != -1; }
};

// VELMORA_FUZZ_COMMANDS random user actions from the seed VELMORA_FUZZ_SEED, each taken among
// those possible at that moment: menu commands that are enabled, the thermometer's scroll
// bar, clicks and mouse moves on the scene, its ions and the other controls, and time for
// every armed timer. The program is started now and then on a screen of another class, with
// or without a particle budget file. After every action and every clock tick the state keeps
// its invariants, and the program ends only through an exit command (then it starts again).
TEST(InterfaceFuzz, RandomUserActionsKeepTheSimulationWhole) {
    fakes::FuzzSession<Program> session("Tarnik", DefaultFuzzCommands, DefaultFuzzSeed, {},
                                        ExitCommands);
    const fakes::SeededRun& run = session.Run;
    ASSERT_TRUE(run.Error.empty()) << run.Error;
    fakes::InterfaceFuzzer& fuzzer = session.Fuzzer;
    fuzzer.LongestWaitMs = 150;
    fakes::Choices& choose = fuzzer.Random();
    std::unique_ptr<Program>& p = session.P;
    std::map<float, int> startsByScale;
    // Half the starts find a budget file of any count, the others none.
    session.BeforeStart = [&] {
        if (choose.Chance(0.5f)) {
            (void)suite::WriteBudgetFile(session.BudgetPath, 0.07f,
                                         static_cast<std::int16_t>(choose.Between(0, 500)));
        } else {
            std::filesystem::remove(session.BudgetPath);
        }
    };
    session.AfterStart = [&] { ++startsByScale[p->k.ScaleFactor]; };
    const auto start = [&session] { session.Start(); };
    start();

    const auto began = std::chrono::steady_clock::now();
    for (long i = 0; i < run.Count; ++i) {
        ASSERT_TRUE(p->w.Loaded() && p->w.Visible()) << "the main window is not open";
        if (choose.Chance(1.0f / 4000)) {
            start();
        }
        // Documents and the word processor open or fail at random.
        p->fx.Desktop.Next = choose.Chance(0.8f) ? toolkit::Result::Success()
                                                 : toolkit::Result::Failure("No s'ha pogut obrir");
        p->fx.Reports.Next = p->fx.Desktop.Next;
        const std::string action = fuzzer.Act({&p->startup, &p->w}, p->fx.Scheduler);
        const std::string broken =
            !p->tickBroken.empty() ? p->tickBroken : (p->Ended() ? "" : p->invariants.Check());
        ASSERT_TRUE(broken.empty()) << broken << fuzzer.At(i, action, run.Seed);
        if (p->Ended()) {
            ASSERT_TRUE(session.EndedByExitCommand())
                << "the program ended" << fuzzer.At(i, action, run.Seed);
            start();
        }
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - began;
    std::cout << "[ fuzz     ] " << run.Count << " actions, " << session.Starts
              << " starts (scales";
    for (const auto& [scale, n] : startsByScale) {
        std::cout << " " << scale << ": " << n;
    }
    std::cout << "), " << fuzzer.Used().size() << " different targets; " << took.count()
              << " s\n[ fuzz     ] used:" << fuzzer.UseSummary() << std::endl;
}

} // namespace
} // namespace velmora::simulation
