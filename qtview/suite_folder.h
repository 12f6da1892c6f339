#pragma once
#include <string>

namespace velmora::qtview {

/// The folder that holds (or should hold) the suite folder "Arxius_velmora", found from where a
/// program lives, `programFolder` (absolute), in this order:
/// - a program inside a folder named Arxius_velmora (Tarnik in the build tree or a portable
///   copy): the folder above it;
/// - a program whose own folder holds a suite folder (Velmora3 next to it): that folder;
/// - a program in a folder named bin (an installed suite, any prefix): `<prefix>/share/velmora`,
///   so that a prefix moved elsewhere as a whole still finds its suite folder;
/// - otherwise the program's own folder.
/// The current folder never counts, so what happens to be there cannot change which programs
/// run or which documents open. When the suite folder is missing the answer is still where it
/// belongs, and what looks for a file there finds nothing.
std::string SuiteRootFor(const std::string& programFolder);

/// SuiteRootFor the running program's folder (symbolic links resolved: a command linked into
/// another folder still finds the suite of the program it runs).
std::string SuiteRoot();

/// SuiteRoot() + "/Arxius_velmora" (a root of "/" gives "/Arxius_velmora").
std::string SuiteFolder();

} // namespace velmora::qtview
