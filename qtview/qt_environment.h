#pragma once
#include "qtview/font_read_ahead.h"
#include "qtview/qt_instance_guard.h"
#include "qtview/qt_report_editor.h"
#include "qtview/qt_services.h"
#include "qtview/qt_user_files.h"
#include "qtview/qt_window_host.h"
#include "toolkit/services.h"
#include "toolkit/system_random.h"

namespace velmora::qtview {

/// The real services of a program, wired into one toolkit::Services. Needs a QApplication
/// first and must outlive every form that uses it (forms disarm their timers through it).
struct QtEnvironment {
    /// `instanceNames` names the single-instance guard's lock and socket (see
    /// QtInstanceGuard::KeyName); without it the guard lets every copy run.
    explicit QtEnvironment(QtInstanceGuard::KeyName instanceNames = {});
    QtEnvironment(const QtEnvironment&) = delete;
    QtEnvironment& operator=(const QtEnvironment&) = delete;

    /// First, so that the fonts are read while everything else starts.
    FontReadAhead Fonts;
    toolkit::SystemRandom Rand;
    QtClock Time;
    QtMessageBox Messages;
    QtTextMetrics Metrics;
    QtShell Desktop;
    QtClipboard Clip;
    QtReportEditor Reports;
    QtScreen Display;
    QtInstanceGuard Instance;
    QtWindowHost Windows;
    QtScheduler Timers;
    QtUserFiles Files;
    /// Every service above, in the order Services lists them.
    toolkit::Services Env{&Rand,    &Time,    &Messages, &Metrics, &Desktop, &Clip,
                          &Reports, &Display, &Instance, &Windows, &Timers,  &Files};
};

} // namespace velmora::qtview
