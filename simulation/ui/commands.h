#pragma once

namespace velmora::simulation {

class Solubilitat;

/// Connects the main window's menu entries, scroll bar, timers, buttons and mouse events to
/// their handlers. Called once by the window's constructor.
void WireCommands(Solubilitat& w);

} // namespace velmora::simulation
