#include "qtview/qt_services.h"

#include "qtview/desktop_opener.h"
#include "qtview/form_window.h"
#include "qtview/qt_mapping.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QTime>
#include <QTimer>

#include <cmath>

namespace velmora::qtview {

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
    box.exec();
    FormWindow::SyncAll();
}

toolkit::Result QtShell::OpenDocument(const std::string& path) {
    return OpenWithDefaultApplication(path);
}

toolkit::Result QtShell::StartProgram(const std::string& program,
                                      const std::string& workingFolder) {
    QProcess process;
    process.setProgram(ToQString(program));
    process.setWorkingDirectory(ToQString(workingFolder));
    if (!process.startDetached()) {
        return toolkit::Result::Failure("No s'ha pogut iniciar el programa " + program + ": " +
                                        process.errorString().toStdString());
    }
    return toolkit::Result::Success();
}

void QtClipboard::Clear() {
    QGuiApplication::clipboard()->clear();
}

void QtClipboard::SetText(const std::string& text) {
    QGuiApplication::clipboard()->setText(ToQString(text));
}

} // namespace velmora::qtview
