#pragma once
// The platform services the system's code reaches through its forms. Each is an abstract
// interface: the real ones live in qtview/ (or here, when they need nothing from Qt), the
// fakes in tests/.
#include "toolkit/result.h"

#include <cstdint>
#include <functional>
#include <string>

namespace velmora::toolkit {

class Form;
class Timer;
struct FontSpec;

/// Uniform random numbers in [0, 1) from one generator.
class Random {
  public:
    virtual ~Random() = default;
    virtual float Next() = 0;
    /// Mixes a fresh clock reading into the running state; two reseeds in the same clock
    /// instant never replay the same numbers.
    virtual void Reseed() = 0;
};

class Clock {
  public:
    virtual ~Clock() = default;
    /// Monotonic seconds since an arbitrary origin, for elapsed times.
    virtual double MonotonicSeconds() = 0;
    /// Seconds since midnight, local time, for captions that show the time of day.
    virtual float SecondsSinceMidnight() = 0;
};

enum class MessageIcon { None, Information, Warning, Critical };

class MessageBox {
  public:
    virtual ~MessageBox() = default;
    /// A modal message; returns when the user has closed it.
    virtual void Show(const std::string& text, const std::string& title, MessageIcon icon) = 0;
};

struct TextSize {
    float Width = 0;  ///< twips
    float Height = 0; ///< twips
};

/// Measures captions for auto-size labels, at the reference resolution (15 twips a pixel).
class TextMetrics {
  public:
    virtual ~TextMetrics() = default;
    virtual TextSize Measure(const FontSpec& font, const std::string& text) = 0;
};

class Shell {
  public:
    virtual ~Shell() = default;
    /// Opens a document with the desktop's default application for it.
    virtual Result OpenDocument(const std::string& path) = 0;
    /// Starts a program as a separate process in the given working folder, without waiting.
    virtual Result StartProgram(const std::string& program, const std::string& workingFolder) = 0;
};

class Clipboard {
  public:
    virtual ~Clipboard() = default;
    virtual void Clear() = 0;
    virtual void SetText(const std::string& text) = 0;
};

/// The user's word processor for the report documents.
class ReportEditor {
  public:
    virtual ~ReportEditor() = default;
    /// Opens a report document for editing.
    virtual Result Open(const std::string& path) = 0;
    /// Opens a blank report form for filling in, with a heading inserted as its first line.
    /// The form itself stays as it is: the user fills in a copy of it of their own.
    virtual Result OpenWithHeading(const std::string& path, const std::string& heading) = 0;
};

class Screen {
  public:
    virtual ~Screen() = default;
    /// Size of the screen's area available to a maximised window, in twips (pixels x 15).
    virtual float AvailableWidth() = 0;
    virtual float AvailableHeight() = 0;
};

/// The single-instance rule of a program.
class InstanceGuard {
  public:
    virtual ~InstanceGuard() = default;
    /// True when another copy runs under the same key for this user and desktop session, and
    /// can be reached. The first copy from then on listens for later copies.
    virtual bool AnotherInstanceRuns(const std::string& key) = 0;
    /// Second copy: asks the first to restore its window if minimised and bring it forward.
    virtual void AskFirstToComeForward() = 0;
    /// First copy: what to run when a later copy asks it to come forward.
    virtual void OnComeForward(std::function<void()> handler) = 0;
};

enum class MousePointer : std::int16_t {
    Default = 0,
    Arrow = 1,
    Cross = 2,
    Hourglass = 11,
    Custom = 99
};

/// Opens, closes and ends: the bridge from forms to the windows that show them.
class WindowHost {
  public:
    virtual ~WindowHost() = default;
    /// The form has become visible: show its window (creating it the first time).
    virtual void ShowForm(Form& form) = 0;
    /// The form has been unloaded: its window goes away.
    virtual void CloseForm(Form& form) = 0;
    /// Ends the program at once with the given exit status.
    virtual void EndProgram(int exitStatus) = 0;
    /// The application-wide mouse pointer (Default lets each control's own pointer show).
    virtual void SetApplicationPointer(MousePointer pointer) = 0;
};

/// Drives the toolkit's timers.
class Scheduler {
  public:
    virtual ~Scheduler() = default;
    /// (Re)starts the timer's countdown from now with its interval; it then ticks every
    /// interval by calling Timer::Fire until disarmed.
    virtual void Arm(Timer& timer) = 0;
    virtual void Disarm(Timer& timer) = 0;
};

/// Everything a form can reach outside itself. Pointers stay owned by whoever wires the
/// program (apps/ or a test fixture); a null service is one that the program does not use.
/// A file written for the user to keep: where it went, or why it could not be written.
struct SavedFile {
    Result Outcome;
    /// The file's absolute path; empty on failure.
    std::string Path;
};

/// The user's documents folder, for what the program writes for the user to keep.
class UserFiles {
  public:
    virtual ~UserFiles() = default;
    /// Writes `bytes` to a new file "<stem><suffix>" there, or "<stem> (2)<suffix>" and so on
    /// when that name is taken: an existing file is never replaced. On failure nothing is left.
    virtual SavedFile SaveNew(const std::string& stem, const std::string& suffix,
                              const std::string& bytes) = 0;
};

struct Services {
    Random* Rand = nullptr;
    Clock* Time = nullptr;
    MessageBox* Messages = nullptr;
    TextMetrics* Metrics = nullptr;
    Shell* Desktop = nullptr;
    Clipboard* Clip = nullptr;
    ReportEditor* Reports = nullptr;
    Screen* Display = nullptr;
    InstanceGuard* Instance = nullptr;
    WindowHost* Windows = nullptr;
    Scheduler* Timers = nullptr;
    UserFiles* Files = nullptr;
};

} // namespace velmora::toolkit
