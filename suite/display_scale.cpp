/*
 * Maps a width to a scale with two strict comparisons that cannot both hold, so 15360 twips keeps
 * 1.
 */
#include "suite/display_scale.h"

namespace velmora::suite {

DisplayScale ChooseDisplayScale(float windowWidthTwips) {
    DisplayScale scale{1.0f, false};
    if (windowWidthTwips > 16000) {
        scale = {1.125f, true};
    }
    if (windowWidthTwips < 14000) {
        scale = {0.78125f, true};
    }
    return scale;
}

} // namespace velmora::suite
