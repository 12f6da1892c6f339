/*
 * Installs the font substitutions and view style at construction, and suppresses message boxes
 * whenever the window host reports having ended.
 */
#include "qtview/qt_environment.h"

#include "qtview/qt_mapping.h"
#include "qtview/view_style.h"

#include <utility>

namespace velmora::qtview {

QtEnvironment::QtEnvironment(QtInstanceGuard::KeyName instanceNames)
    : Instance(std::move(instanceNames)) {
    InstallFontSubstitutions();
    InstallViewStyle();
    Messages.Suppressed = [this] { return Windows.Ended(); };
}

} // namespace velmora::qtview
