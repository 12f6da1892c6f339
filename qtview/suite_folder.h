#pragma once
#include <string>

namespace velmora::qtview {

/// The folder that holds the suite folder "Arxius_velmora": Velmora3's own folder, or for a
/// program inside the suite folder (Tarnik) the folder above it; when neither holds it, the
/// current folder. So the suite works from a desktop menu, a terminal in any folder, or the
/// build tree.
std::string SuiteRoot();

/// SuiteRoot() + "/Arxius_velmora".
std::string SuiteFolder();

} // namespace velmora::qtview
