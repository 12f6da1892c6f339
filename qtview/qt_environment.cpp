#include "qtview/qt_environment.h"

#include "qtview/qt_mapping.h"

#include <utility>

namespace velmora::qtview {

QtEnvironment::QtEnvironment(QtInstanceGuard::KeyName instanceNames)
    : Instance(std::move(instanceNames)) {
    InstallFontSubstitutions();
    Messages.Suppressed = [this] { return Windows.Ended(); };
}

} // namespace velmora::qtview
