#include "suite/scale_box.h"

namespace velmora::suite {

void ScaleBox(toolkit::Control& c, float factor) {
    c.SetLeft(c.Left() * factor);
    c.SetTop(c.Top() * factor);
    c.SetHeight(c.Height() * factor);
    c.SetWidth(c.Width() * factor);
}

void ScaleBoxAndFont(toolkit::Control& c, float factor) {
    ScaleBox(c, factor);
    c.SetFontSize(c.Font().Size * factor);
}

} // namespace velmora::suite
