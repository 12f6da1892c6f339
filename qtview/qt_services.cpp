/*
 * Puts the toolkit's timers, text measuring, screen, clocks, message boxes, program starting and
 * clipboard on Qt. Toolkit code calls in through its interfaces; control goes the other way on a
 * timer tick, which fires the model's timer and then syncs the windows. Lengths leave here in
 * twips and times in seconds. Only the scheduler, the monotonic clock and the message box's
 * Suppressed hook keep anything between calls.
 */
#include "qtview/qt_services.h"

#include "qtview/desktop_opener.h"
#include "qtview/form_window.h"
#include "qtview/qt_mapping.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QTime>
#include <QTimer>

#include <cmath>

namespace velmora::qtview {

// Deletes the timers still in the map. Each is also a child of this object, but a deleted child
// leaves its parent's list, so none goes twice; disarmed ones still awaiting deletion go with the
// parent.
QtScheduler::~QtScheduler() {
    for (auto& [timer, qt] : timers_) {
        delete qt;
    }
}

void QtScheduler::Arm(toolkit::Timer& timer) {
    QTimer*& qt = timers_[&timer];
    if (qt == nullptr) {
        qt = new QTimer(this);
        qt->setTimerType(Qt::PreciseTimer);
        toolkit::Timer* model = &timer;
        // Connected once, when the QTimer is made, so arming again adds no second tick. The raw
        // pointer means a toolkit timer has to be disarmed before it is destroyed.
        connect(qt, &QTimer::timeout, this, [model] {
            model->Fire();
            FormWindow::SyncAll();
        });
    }
    qt->start(timer.Interval());
}

void QtScheduler::Disarm(toolkit::Timer& timer) {
    const auto it = timers_.find(&timer);
    if (it == timers_.end()) {
        return;
    }
    // The timer may be disarmed from its own tick: the QTimer goes once control is back.
    it->second->stop();
    it->second->disconnect();
    it->second->deleteLater();
    // Dropped at once, so IsArmed is false straight away and an Arm from within the same tick
    // makes a fresh QTimer.
    timers_.erase(it);
}

bool QtScheduler::IsArmed(const toolkit::Timer& timer) const {
    const auto it = timers_.find(&timer);
    return it != timers_.end() && it->second->isActive();
}

toolkit::TextSize QtTextMetrics::Measure(const toolkit::FontSpec& font, const std::string& text) {
    const QFont qfont = ToQFont(font, 1.0);
    const QString caption = ToQString(text);
    QSizeF px;
    if (IsGlyphFont(font.Name)) {
        const GlyphSquares g = GlyphSquaresFor(qfont);
        px = QSizeF(caption.size() * g.Advance, g.Height);
    } else {
        // Line breaks count here: two lines give the wider one's width and the height of both. A
        // width of 40.2 pixels is then reported as 41 pixels' worth of twips.
        px = QFontMetricsF(qfont).size(0, caption);
    }
    // Whole pixels, as the window lays text out.
    return {static_cast<float>(std::ceil(px.width()) * TwipsPerPixel),
            static_cast<float>(std::ceil(px.height()) * TwipsPerPixel)};
}

float QtScreen::AvailableWidth() {
    const QScreen* s = QGuiApplication::primaryScreen();
    return s == nullptr ? 0.0f : static_cast<float>(s->availableGeometry().width() * TwipsPerPixel);
}

float QtScreen::AvailableHeight() {
    const QScreen* s = QGuiApplication::primaryScreen();
    return s == nullptr ? 0.0f
                        : static_cast<float>(s->availableGeometry().height() * TwipsPerPixel);
}

QtClock::QtClock() {
    elapsed_.start();
}

double QtClock::MonotonicSeconds() {
    return static_cast<double>(elapsed_.nsecsElapsed()) / 1e9;
}

float QtClock::SecondsSinceMidnight() {
    // Local wall-clock time, which drops back to 0 at midnight: 01:00:00.500 gives 3600.5. Late in
    // the day a float resolves only about 8 ms.
    return static_cast<float>(QTime::currentTime().msecsSinceStartOfDay()) / 1000.0f;
}

void QtMessageBox::Show(const std::string& text, const std::string& title,
                        toolkit::MessageIcon icon) {
    if (Suppressed && Suppressed()) {
        return;
    }
    QMessageBox::Icon qicon = QMessageBox::NoIcon;
    switch (icon) {
    case toolkit::MessageIcon::None:
        break;
    case toolkit::MessageIcon::Information:
        qicon = QMessageBox::Information;
        break;
    case toolkit::MessageIcon::Warning:
        qicon = QMessageBox::Warning;
        break;
    case toolkit::MessageIcon::Critical:
        qicon = QMessageBox::Critical;
        break;
    }
    FormWindow::SyncAll();
    QMessageBox box(qicon, ToQString(title), ToQString(text), QMessageBox::Ok,
                    QApplication::activeWindow());
    // Runs a nested event loop, so armed timers go on ticking and forms may change before it
    // returns.
    box.exec();
    FormWindow::SyncAll();
}

toolkit::Result QtShell::OpenDocument(const std::string& path) {
    return OpenWithDefaultApplication(path);
}

namespace {

/// True unless the file is readable and begins neither with a script's "#!" nor with the mark
/// of an executable (ELF): what the system cannot run at all.
bool LooksRunnable(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return true; // a program may be runnable without being readable
    }
    const QByteArray head = file.read(4);
    // The literal is split because E is a hex digit and would be read as part of the \x7f escape.
    // An empty file matches neither mark.
    return head.startsWith("#!") || head == QByteArray("\x7f"
                                                       "ELF",
                                                       4);
}

} // namespace

toolkit::Result QtShell::StartProgram(const std::string& program,
                                      const std::string& workingFolder) {
    using toolkit::Result;
    const QString file = ToQString(program);
    const QFileInfo info(file);
    const std::string cannot = "No s'ha pogut iniciar el programa: " + program;
    if (!info.exists()) {
        const QFileInfo folder(info.path());
        if (!folder.isDir()) {
            return Result::Failure("No s'ha trobat el programa: " + program +
                                   ". No existeix la carpeta " + folder.filePath().toStdString() +
                                   ".");
        }
        return Result::Failure("No s'ha trobat el programa: " + program);
    }
    // A folder usually carries the execute bit too, so it has to be ruled out before isExecutable
    // is asked.
    if (info.isDir()) {
        return Result::Failure(cannot + ". És una carpeta, no un fitxer.");
    }
    // Also keeps LooksRunnable from opening something like a named pipe, where the open could
    // block.
    if (!info.isFile()) {
        return Result::Failure(cannot + ". No és un fitxer ordinari.");
    }
    if (!info.isExecutable()) {
        return Result::Failure(cannot + ". El fitxer no té permís d'execució.");
    }
    if (!LooksRunnable(file)) {
        return Result::Failure(
            cannot + ". El fitxer no és un programa que aquest ordinador pugui executar.");
    }
    if (!workingFolder.empty() && !QFileInfo(ToQString(workingFolder)).isDir()) {
        return Result::Failure(cannot + ". No existeix la carpeta de treball " + workingFolder +
                               ".");
    }
    // A detached program outlives this local object. Success therefore means only that it started;
    // its exit status is not reported.
    QProcess process;
    process.setProgram(file);
    process.setWorkingDirectory(ToQString(workingFolder));
    // The system's own reason is in its own words (and language): the user gets ours.
    if (!process.startDetached()) {
        return Result::Failure(cannot);
    }
    return Result::Success();
}

void QtClipboard::Clear() {
    QGuiApplication::clipboard()->clear();
}

void QtClipboard::SetText(const std::string& text) {
    QGuiApplication::clipboard()->setText(ToQString(text));
}

} // namespace velmora::qtview
