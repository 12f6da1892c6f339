#pragma once
// Parts of the view that only some windows need, built as modules of their own and loaded the
// first time one is used, so that a program's start neither loads nor relocates the libraries
// behind them (Qt Charts for the chart windows, libzip for the report forms).
#include <string>

namespace velmora::qtview {

/// Where a deferred module of that file name lives: in the program's own folder (the build
/// tree's suite folder, which holds Tarnik, also when it is copied elsewhere whole), else in
/// lib/velmora/modules beside it (an install's bin/). Found from the program's own location, never
/// from the current folder or the environment; empty when neither holds it.
std::string DeferredModulePath(const std::string& programFolder, const std::string& library);

/// The entry point `symbol` of the module file `library` ("libvelmora_charts.so"), loading the
/// module the first time; null when it cannot be found or loaded (`why` then says why, in
/// Catalan). A program that links the module already (a test) gets its own copy of the
/// symbol, and nothing is loaded.
void* DeferredSymbol(const char* library, const char* symbol, std::string* why = nullptr);

} // namespace velmora::qtview
