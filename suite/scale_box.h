#pragma once
#include "toolkit/control.h"

namespace velmora::suite {

/// Multiplies a control's left, top, height and width by `factor`, in that order, each in
/// single precision.
void ScaleBox(toolkit::Control& control, float factor);

/// ScaleBox, then the font size: an auto-size label measures itself again at the new font,
/// which gives its width and height (only its place is scaled).
void ScaleBoxAndFont(toolkit::Control& control, float factor);

} // namespace velmora::suite
