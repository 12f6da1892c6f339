#pragma once
// The toolkit's platform services on Qt.
#include "toolkit/controls.h"
#include "toolkit/services.h"

#include <QElapsedTimer>
#include <QObject>

#include <functional>
#include <unordered_map>

class QTimer;

namespace velmora::qtview {

/// One QTimer per toolkit timer: arming (re)starts its countdown with the timer's interval,
/// disarming stops it. Each timeout fires the timer and then syncs every open window.
class QtScheduler final : public QObject, public toolkit::Scheduler {
    Q_OBJECT
  public:
    QtScheduler() = default;
    ~QtScheduler() override;
    void Arm(toolkit::Timer& timer) override;
    void Disarm(toolkit::Timer& timer) override;
    /// True while the timer is counting down.
    bool IsArmed(const toolkit::Timer& timer) const;

  private:
    std::unordered_map<const toolkit::Timer*, QTimer*> timers_;
};

/// Measures captions with the same installed face and pixel size (points x 20 / 15) that a
/// window at zoom 1 draws them with; symbol-font captions as their row of squares.
class QtTextMetrics final : public toolkit::TextMetrics {
  public:
    toolkit::TextSize Measure(const toolkit::FontSpec& font, const std::string& text) override;
};

/// The primary screen's area available to a maximised window.
class QtScreen final : public toolkit::Screen {
  public:
    float AvailableWidth() override;
    float AvailableHeight() override;
};

class QtClock final : public toolkit::Clock {
  public:
    QtClock();
    double MonotonicSeconds() override;
    float SecondsSinceMidnight() override;

  private:
    QElapsedTimer elapsed_;
};

/// A modal message box over the active window. Windows are synced before it opens (its event
/// loop may repaint them) and after it closes.
class QtMessageBox final : public toolkit::MessageBox {
  public:
    /// Once this returns true (the program is ending) no message box opens.
    std::function<bool()> Suppressed;
    void Show(const std::string& text, const std::string& title,
              toolkit::MessageIcon icon) override;
};

/// Documents open with the desktop's default application (see desktop_opener.h); programs
/// start detached.
class QtShell final : public toolkit::Shell {
  public:
    toolkit::Result OpenDocument(const std::string& path) override;
    /// Looks first, so that the description says why in the user's words (missing file or
    /// folder, a folder, no permission to run it, not a program) and names the path.
    toolkit::Result StartProgram(const std::string& program,
                                 const std::string& workingFolder) override;
};

class QtClipboard final : public toolkit::Clipboard {
  public:
    void Clear() override;
    void SetText(const std::string& text) override;
};

} // namespace velmora::qtview
