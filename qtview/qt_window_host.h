#pragma once
#include "toolkit/form.h"
#include "toolkit/services.h"

#include <QPointer>

#include <functional>
#include <unordered_map>

namespace velmora::qtview {

class FormWindow;

/// The windows of the program's forms: one FormWindow per form, created the first time the
/// form shows and deleted when it unloads. Once the program has ended nothing more is shown.
class QtWindowHost final : public toolkit::WindowHost {
  public:
    QtWindowHost();
    ~QtWindowHost() override;
    QtWindowHost(const QtWindowHost&) = delete;
    QtWindowHost& operator=(const QtWindowHost&) = delete;

    void ShowForm(toolkit::Form& form) override;
    void CloseForm(toolkit::Form& form) override;
    /// Hides every window and leaves the event loop with the status; before the loop runs,
    /// ends the process through ExitOutsideLoop (when that is empty, only marks the end: the
    /// caller then checks Ended and ExitStatus instead of entering the loop).
    void EndProgram(int exitStatus) override;
    void SetApplicationPointer(toolkit::MousePointer pointer) override;

    /// Syncs every open window with its form (what runs after each dispatched event).
    void SyncAll();
    /// The window of a form, or null while it has none.
    FormWindow* WindowOf(const toolkit::Form& form) const;
    bool Ended() const { return ended_; }
    /// The status EndProgram was given; 0 until then.
    int ExitStatus() const { return exitStatus_; }
    /// How the program ends when no event loop runs yet; flushes and exits by default.
    std::function<void(int)> ExitOutsideLoop;

  private:
    std::unordered_map<const toolkit::Form*, QPointer<FormWindow>> windows_;
    bool ended_ = false;
    int exitStatus_ = 0;
    bool pointerOverridden_ = false;
};

} // namespace velmora::qtview
