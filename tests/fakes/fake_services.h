#pragma once
// Test doubles of the toolkit's services, and one bundle that wires them all.
#include "tests/support/scratch_folder.h"
#include "toolkit/controls.h"
#include "toolkit/form.h"
#include "toolkit/services.h"

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace velmora::fakes {

using namespace velmora::toolkit;

/// Virtual time: timers tick only when the test advances the clock.
class FakeScheduler final : public Scheduler {
  public:
    void Arm(Timer& timer) override;
    void Disarm(Timer& timer) override;
    /// Advances virtual time by ms, firing every due tick in time order.
    void Advance(int ms);
    bool IsArmed(const Timer& timer) const { return due_.count(const_cast<Timer*>(&timer)) != 0; }
    long Now() const { return now_; }

  private:
    long now_ = 0;
    std::map<Timer*, long> due_;
};

/// Scripted numbers, then a fixed fallback; counts reseeds.
class FakeRandom final : public Random {
  public:
    std::deque<float> Script;
    float Fallback = 0.5f;
    int Reseeds = 0;
    float Next() override;
    void Reseed() override { ++Reseeds; }
};

class FakeClock final : public Clock {
  public:
    double Monotonic = 0;
    float TimeOfDay = 0;
    double MonotonicSeconds() override { return Monotonic; }
    float SecondsSinceMidnight() override { return TimeOfDay; }
};

class FakeMessageBox final : public MessageBox {
  public:
    struct Shown {
        std::string Text, Title;
        MessageIcon Icon;
    };
    std::vector<Shown> Messages;
    void Show(const std::string& text, const std::string& title, MessageIcon icon) override {
        Messages.push_back({text, title, icon});
    }
};

/// Every character is 0.5 em wide (em = the point size in twips, 20 per point); lines are
/// 1.2 em high. Measured keeps every text measured, with its point size, in order.
class FakeTextMetrics final : public TextMetrics {
  public:
    struct Call {
        std::string Text;
        float Size = 0;
        bool operator==(const Call&) const = default;
    };
    std::vector<Call> Measured;
    TextSize Measure(const FontSpec& font, const std::string& text) override;
};

class FakeShell final : public Shell {
  public:
    std::vector<std::string> Opened;
    std::vector<std::pair<std::string, std::string>> Started;
    Result Next = Result::Success();
    Result OpenDocument(const std::string& path) override;
    Result StartProgram(const std::string& program, const std::string& folder) override;
};

class FakeClipboard final : public Clipboard {
  public:
    std::string Text;
    int Clears = 0;
    void Clear() override {
        ++Clears;
        Text.clear();
    }
    void SetText(const std::string& t) override { Text = t; }
};

/// Records what it was asked to open: (path, heading), the heading empty for Open.
class FakeReportEditor final : public ReportEditor {
  public:
    std::vector<std::pair<std::string, std::string>> Opened;
    Result Next = Result::Success();
    Result Open(const std::string& path) override {
        Opened.emplace_back(path, "");
        return Next;
    }
    Result OpenWithHeading(const std::string& path, const std::string& heading) override {
        Opened.emplace_back(path, heading);
        return Next;
    }
};

/// Keeps what it was asked to save, by name, in memory; a taken name gets " (2)" and so on.
class FakeUserFiles final : public UserFiles {
  public:
    std::vector<std::pair<std::string, std::string>> Saved;
    Result Next = Result::Success();
    SavedFile SaveNew(const std::string& stem, const std::string& suffix,
                      const std::string& bytes) override {
        if (!Next.Ok) {
            return {Next, {}};
        }
        std::string name = stem + suffix;
        for (int n = 2; Taken(name); ++n) {
            name = stem;
            name += " (" + std::to_string(n) + ")";
            name += suffix;
        }
        Saved.emplace_back(name, bytes);
        return {Result::Success(), "/documents/" + name};
    }

  private:
    bool Taken(const std::string& name) const {
        for (const auto& [saved, bytes] : Saved) {
            if (saved == name) {
                return true;
            }
        }
        return false;
    }
};

class FakeScreen final : public Screen {
  public:
    float Width = 1024 * 15.0f;
    float Height = 738 * 15.0f;
    float AvailableWidth() override { return Width; }
    float AvailableHeight() override { return Height; }
};

class FakeInstanceGuard final : public InstanceGuard {
  public:
    bool OtherRuns = false;
    int ComeForwardRequests = 0;
    std::string Key;
    bool AnotherInstanceRuns(const std::string& key) override {
        Key = key;
        return OtherRuns;
    }
    void AskFirstToComeForward() override { ++ComeForwardRequests; }
    void OnComeForward(std::function<void()> handler) override { Handler = std::move(handler); }
    std::function<void()> Handler;
};

class FakeWindowHost final : public WindowHost {
  public:
    std::vector<std::string> Shown, Closed;
    int ExitStatus = -1;
    MousePointer AppPointer = MousePointer::Default;
    void ShowForm(Form& form) override { Shown.push_back(form.Name()); }
    void CloseForm(Form& form) override { Closed.push_back(form.Name()); }
    void EndProgram(int status) override { ExitStatus = status; }
    void SetApplicationPointer(MousePointer p) override { AppPointer = p; }
};

/// The scratch folder of tests/support, under the name the fakes gave it before.
using ScratchFolder = support::ScratchFolder;

/// Every fake, wired into one Services.
struct FakeEnvironment {
    FakeScheduler Scheduler;
    FakeRandom Rand;
    FakeClock Time;
    FakeMessageBox Messages;
    FakeTextMetrics Metrics;
    FakeShell Desktop;
    FakeClipboard Clip;
    FakeReportEditor Reports;
    FakeScreen Display;
    FakeInstanceGuard Instance;
    FakeWindowHost Windows;
    FakeUserFiles Files;
    Services Env{&Rand,    &Time,    &Messages, &Metrics, &Desktop,   &Clip,
                 &Reports, &Display, &Instance, &Windows, &Scheduler, &Files};
};

/// Fresh fakes and an empty form of its own, "frm", to hold the controls under test.
struct FakeForm {
    FakeEnvironment fx;
    Form form{fx.Env, "frm"};
};

} // namespace velmora::fakes
