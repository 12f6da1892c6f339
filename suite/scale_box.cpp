#include "suite/scale_box.h"

#include "toolkit/controls.h"

namespace velmora::suite {

void ScaleBox(toolkit::Control& c, float factor) {
    c.SetLeft(c.Left() * factor);
    c.SetTop(c.Top() * factor);
    c.SetHeight(c.Height() * factor);
    c.SetWidth(c.Width() * factor);
}

void ScaleBoxAndFont(toolkit::Control& c, float factor) {
    const float points = c.Font().Size * factor;
    const bool remeasured = c.Kind() == toolkit::ControlKind::Label &&
                            static_cast<const toolkit::Label&>(c).RemeasuresAtFontSize(points);
    if (remeasured) {
        // The measure at the new font replaces the width and height, so a scaled size would
        // be thrown away: it is not worked out, and the old text is not measured to find it.
        c.SetLeft(c.Left() * factor);
        c.SetTop(c.Top() * factor);
    } else {
        ScaleBox(c, factor);
    }
    c.SetFontSize(points);
}

} // namespace velmora::suite
