#pragma once
// A model-level interface fuzzer: random user actions on the open forms of a program, chosen
// among those the user could take at that moment, through the same entry points the view
// uses (MenuItem::Choose, ScrollBar::SetValue, the controls' click and mouse handlers) and
// virtual time for every armed timer. It knows nothing of any program: it walks the forms'
// menu trees and controls as they stand.
#include "tests/fakes/fake_services.h"
#include "tests/fakes/seeded_run.h"
#include "toolkit/seeded_random.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace velmora::fakes {

/// Whole numbers and choices from one seeded source.
class Choices {
  public:
    explicit Choices(std::uint64_t seed) : numbers_(seed) {}
    /// Uniform in [0, 1).
    float Next() { return numbers_.Next(); }
    /// 0 to n - 1 (n > 0).
    int Below(int n);
    /// lo to hi inclusive.
    int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }
    bool Chance(float p) { return Next() < p; }

  private:
    SeededRandom numbers_;
};

/// A clock that follows the fake scheduler's virtual time, so that code measuring elapsed time
/// between timer ticks sees the ticks' own time pass. Rate stretches it (a slower computer).
class SchedulerClock final : public Clock {
  public:
    SchedulerClock(const FakeScheduler& scheduler, float midnightOffset)
        : scheduler_(scheduler), midnightOffset_(midnightOffset) {}
    double Rate = 1;
    double MonotonicSeconds() override;
    float SecondsSinceMidnight() override;

  private:
    const FakeScheduler& scheduler_;
    float midnightOffset_;
    double last_ = 0, lastNow_ = 0;
};

/// Screens of the three classes, in pixels: 800 wide gives the scale 0.78125, 1024 keeps 1,
/// 1152 and wider give 1.125.
struct ScreenSize {
    int Width, Height;
};
constexpr ScreenSize Screens[] = {{800, 600}, {1024, 768}, {1152, 864}, {1920, 1080}};

/// The fakes, with seeded numbers and a clock that follows virtual time, wired before any
/// window exists.
struct SeededEnvironment {
    FakeEnvironment fx;
    SeededRandom numbers;
    SchedulerClock clock;
    SeededEnvironment(std::uint64_t seed, ScreenSize screen, float midnightOffset)
        : numbers(seed), clock(fx.Scheduler, midnightOffset) {
        fx.Env.Rand = &numbers;
        fx.Env.Time = &clock;
        fx.Display.Width = static_cast<float>(screen.Width) * 15;
        fx.Display.Height = static_cast<float>(screen.Height) * 15;
    }
};

/// Menu entries the user can choose now: commands (entries without children) whose entry and
/// every parent are enabled and visible, in menu order.
std::vector<toolkit::MenuItem*> ChoosableCommands(const toolkit::Form& form);

/// Whether the user can reach a control with the mouse: it and every container above it are
/// visible and enabled.
bool Reachable(const toolkit::Control& c);

/// The length and seed of a fuzz run from VELMORA_FUZZ_COMMANDS and VELMORA_FUZZ_SEED, with
/// their defaults; when both are valid, prints them under the program's name with how to
/// replay the run.
SeededRun ReadFuzzRun(const char* program, long defaultCommands, std::uint64_t defaultSeed);

/// One random action at a time on a program's open forms.
class InterfaceFuzzer {
  public:
    /// How often each kind of action is taken, relative to the others.
    struct Weights {
        int Menu = 30, Scroll = 15, Click = 20, MouseMove = 10, Timers = 25, Extra = 0;
    };
    /// Longest stretch of virtual time one timer action lets pass, in milliseconds.
    int LongestWaitMs = 300;

    InterfaceFuzzer(std::uint64_t seed, Weights weights) : choices_(seed), weights_(weights) {}

    Choices& Random() { return choices_; }

    /// A program-specific action the generic ones cannot reach, with its name.
    void AddExtra(std::string name, std::function<void(Choices&)> act) {
        extras_.push_back({std::move(name), std::move(act)});
    }

    /// Takes one action on the forms that are loaded and visible (or lets time pass when no
    /// other action is possible). Returns its description: the kind, the form, the menu entry
    /// or control name, and the values used.
    std::string Act(const std::vector<toolkit::Form*>& forms, FakeScheduler& scheduler);

    /// Menu entries and controls (by name) that end the program: a user takes them now and
    /// then, not as often as the rest, so a pick of one stands only with this chance.
    std::set<std::string> Rare;
    float RareChance = 0.01f;

    /// Whether the program has ended: a press whose handler ended it gets no release.
    std::function<bool()> Ended;

    /// The name of the menu entry or control the last action used; empty for timers.
    const std::string& LastTarget() const { return lastTarget_; }

    /// The last actions, oldest first, one per line.
    std::string History() const;

    /// Where a run went wrong, to follow a failure's message: the action's number (from 0)
    /// and description, the run's seed and the last actions.
    std::string At(long index, const std::string& action, std::uint64_t seed) const;

    /// How many actions used each menu entry or control by name, "(time)" for timers.
    const std::map<std::string, long>& Used() const { return used_; }
    /// The use counts on one line: " name count" for each target in name order.
    std::string UseSummary() const;

  private:
    std::string ChooseMenu(const std::vector<toolkit::Form*>& open);
    std::string MoveScrollBar(const std::vector<toolkit::Form*>& open);
    std::string ClickControl(const std::vector<toolkit::Form*>& open);
    std::string MoveMouse(const std::vector<toolkit::Form*>& open);
    std::string LetTimePass(FakeScheduler& scheduler);
    /// A point inside control c, in its own coordinates: anywhere in it, or over one of its
    /// visible child shapes (an ion, a marker), where a user aims.
    std::pair<float, float> PointIn(const toolkit::Control& c);
    /// Whether a picked target stands: always, unless it is a rare one.
    bool Keep(const std::string& name);
    void Remember(const std::string& what);

    struct Extra {
        std::string Name;
        std::function<void(Choices&)> Act;
    };
    Choices choices_;
    Weights weights_;
    std::vector<Extra> extras_;
    std::string lastTarget_;
    std::array<std::string, 24> history_;
    std::size_t actions_ = 0;
    std::map<std::string, long> used_;
};

} // namespace velmora::fakes
