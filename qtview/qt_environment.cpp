#include "qtview/qt_environment.h"

#include "qtview/qt_mapping.h"

#include <utility>

namespace velmora::qtview {

QtEnvironment::QtEnvironment(QtInstanceGuard::KeyName instanceNames)
    : Instance(std::move(instanceNames)) {
    InstallFontSubstitutions();
    Messages.Suppressed = [this] { return Windows.Ended(); };
    Env.Rand = &Rand;
    Env.Time = &Time;
    Env.Messages = &Messages;
    Env.Metrics = &Metrics;
    Env.Desktop = &Desktop;
    Env.Clip = &Clip;
    Env.Reports = &Reports;
    Env.Display = &Display;
    Env.Instance = &Instance;
    Env.Windows = &Windows;
    Env.Timers = &Timers;
    Env.Files = &Files;
}

} // namespace velmora::qtview
