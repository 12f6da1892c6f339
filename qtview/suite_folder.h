#pragma once
#include <string>

namespace velmora::qtview {

/// The folder that holds (or should hold) the suite folder "Arxius_velmora", found from where a
/// program lives, `programFolder` (absolute): for a program inside a folder named
/// Arxius_velmora (Tarnik) the folder above it, otherwise the program's own folder (Velmora3,
/// next to the suite folder). The current folder never counts, so what happens to be there
/// cannot change which programs run or which documents open. When the suite folder is missing
/// the answer is still where it belongs, and what looks for a file there finds nothing.
std::string SuiteRootFor(const std::string& programFolder);

/// SuiteRootFor the running program's folder.
std::string SuiteRoot();

/// SuiteRoot() + "/Arxius_velmora" (a root of "/" gives "/Arxius_velmora").
std::string SuiteFolder();

} // namespace velmora::qtview
