#pragma once
#include "tests/fakes/interface_fuzzer.h"
#include "tests/fakes/seeded_run.h"
#include "tests/support/scratch_folder.h"

#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <utility>

namespace velmora::fakes {

/// What a program's interface fuzz run holds: its length and seed (printed under the program's
/// name), a scratch folder for the particle budget file, the fuzzer, and the program, which a
/// test starts anew now and then. `Program` is built from (seed, screen, midnight offset,
/// budget path) and answers Ended().
template <class Program> class FuzzSession {
  public:
    FuzzSession(const char* name, long defaultCommands, std::uint64_t defaultSeed,
                InterfaceFuzzer::Weights weights, std::set<std::string> exitCommands)
        : Run(ReadFuzzRun(name, defaultCommands, defaultSeed)),
          Fuzzer(PartSeed(Run.Seed, 0), weights) {
        Fuzzer.Rare = std::move(exitCommands);
        Fuzzer.Ended = [this] { return P->Ended(); };
    }
    FuzzSession(const FuzzSession&) = delete;
    FuzzSession& operator=(const FuzzSession&) = delete;

    SeededRun Run;
    support::ScratchFolder Folder;
    const std::string BudgetPath = Folder.File("Optim_boles.txt");
    InterfaceFuzzer Fuzzer;
    std::unique_ptr<Program> P;
    int Starts = 0;
    /// Runs before each start, after the old program has gone (e.g. to change the budget file).
    std::function<void()> BeforeStart;
    /// Runs after each start.
    std::function<void()> AfterStart;

    /// Ends the program if one runs and starts it again, on a screen of a random class, at a
    /// random time of day, from a seed of its own.
    void Start() {
        P.reset();
        if (BeforeStart) {
            BeforeStart();
        }
        Choices& choose = Fuzzer.Random();
        const ScreenSize screen = Screens[choose.Below(static_cast<int>(std::size(Screens)))];
        P = std::make_unique<Program>(PartSeed(Run.Seed, 1 + static_cast<std::uint64_t>(Starts)),
                                      screen, 86400 * choose.Next(), BudgetPath);
        ++Starts;
        if (AfterStart) {
            AfterStart();
        }
    }
    /// Whether the program ended through one of the exit commands.
    bool EndedByExitCommand() const { return Fuzzer.Rare.count(Fuzzer.LastTarget()) != 0; }
};

} // namespace velmora::fakes
