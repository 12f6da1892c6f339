#pragma once

namespace velmora::suite {

/// The display scale that places and sizes every control: 1, 1.125 or 0.78125 (screens about
/// 1024, 1152 and 800 pixels wide at 15 twips a pixel), and whether it differs from 1. Each
/// program holds one, set once by its start-up window and read by the windows it shows later.
struct DisplayScale {
    float ScaleFactor = 1;
    bool ScaledLayout = false;
};

/// Chooses the scale from the width of a maximised window in twips: above 16000 gives 1.125,
/// below 14000 gives 0.78125, and 14000 to 16000 inclusive keep 1. Both programs' start-up
/// windows use this one rule.
DisplayScale ChooseDisplayScale(float windowWidthTwips);

} // namespace velmora::suite
