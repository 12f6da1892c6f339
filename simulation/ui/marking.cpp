/*
 * Marks ions by changing the border of their circles, either a whole phase at a time or one by one
 * with the mouse. The border colour is also what a click reads to choose between marking and
 * unmarking, so the marked colour and the normal ion border must differ.
 */
#include "simulation/ui/marking.h"

#include "simulation/ui/scene_commands.h"
#include "simulation/ui/solubilitat.h"
#include "toolkit/number_text.h"

#include <cmath>
#include <cstddef>

namespace velmora::simulation {

namespace {

void Mark(Solubilitat& w, int i) {
    toolkit::Shape& circle = w.Cercle[i];
    circle.SetBorderColor(MarkedBorderColour);
    circle.SetBorderWidth(MarkedBorderWidth(w.K.DiameterScale));
}

void Unmark(Solubilitat& w, int i) {
    toolkit::Shape& circle = w.Cercle[i];
    circle.SetBorderColor(w.IonBorderRGB.Value());
    circle.SetBorderWidth(1);
}

/// Marks, or with the mode already on unmarks, the ions of the movable layer that are in
/// `phase` (-1 crystal, 0 solution) at this moment, and shows the mode in `entry`.
void TogglePhase(Solubilitat& w, Flag& mode, toolkit::MenuItem& entry, std::int16_t phase) {
    // Read once before the loop, so all matching ions are treated alike. An ion marked in the
    // crystal that has since dissolved is passed over when the crystal's marks are removed.
    const bool unmark = mode != False;
    for (int i = 0; i < w.K.IonCount; ++i) {
        if (w.K.IonState[static_cast<std::size_t>(i)] != phase || !w.Cercle.Exists(i)) {
            continue;
        }
        if (unmark) {
            Unmark(w, i);
        } else {
            Mark(w, i);
        }
    }
    mode = unmark ? False : True;
    entry.SetChecked(!unmark);
}

} // namespace

std::int16_t MarkedBorderWidth(float diameterScale) {
    return toolkit::ToInt16(diameterScale * 2);
}

int IonAt(const Solubilitat& w, float x, float y) {
    const SharedKinetics& k = w.K;
    const float h = k.Diameter / 2;
    for (int i = 0; i < k.IonCount; ++i) {
        const auto at = static_cast<std::size_t>(i);
        // Distance from the square's centre. With Diameter 200 and IonLeft 1000, x = 1200 gives
        // 100 and still counts as inside; 1201 does not.
        const float dx = x - k.IonLeft[at] - h;
        const float dy = y - k.IonTop[at] - h;
        if (std::fabs(dx) <= h && std::fabs(dy) <= h) {
            return i;
        }
    }
    return -1;
}

void AccionsMarcarUna_Click(Solubilitat& w) {
    const bool on = w.MarkSingleMode == False;
    w.MarkSingleMode = on ? True : False;
    w.AccionsMarcarUna.SetChecked(on);
}

void AccionsMarcarS_Click(Solubilitat& w) {
    TogglePhase(w, w.SolidMarked, w.AccionsMarcarS, True); // bound in the crystal
}

void AccionsMarcarL_Click(Solubilitat& w) {
    TogglePhase(w, w.SolutionMarked, w.AccionsMarcarL, False); // free in the solution
}

void AccionsMarcarTotesPre_Click(Solubilitat& w) {
    RestoreDefaultBorders(w);
}

void Caja_MouseDown(Solubilitat& w, int /*button*/, int /*shift*/, float x, float y) {
    if (w.MarkSingleMode == False) {
        return;
    }
    const int i = IonAt(w, x, y);
    if (i < 0 || !w.Cercle.Exists(i)) {
        return;
    }
    // An ion marked by a whole-phase command is unmarked here too, while that command's mode and
    // check mark stay as they are.
    if (w.Cercle[i].BorderColor() == MarkedBorderColour) {
        Unmark(w, i);
    } else {
        Mark(w, i);
    }
}

} // namespace velmora::simulation
