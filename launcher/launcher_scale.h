#pragma once

namespace velmora::launcher {

/// The launcher's display scale: 1, 1.125 or 0.78125, and whether it differs from 1. One
/// instance per program, set once by the start-up window and read by the menu window's load
/// step; the benchmark window does not use it.
struct LauncherScale {
    float ScaleFactor = 1;
    bool ScaledLayout = false;
};

} // namespace velmora::launcher
