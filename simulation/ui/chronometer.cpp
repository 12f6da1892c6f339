#include "simulation/ui/chronometer.h"

#include "simulation/ui/solubilitat.h"
#include "toolkit/number_text.h"

#include <cassert>
#include <string>

namespace velmora::simulation {

namespace {

using toolkit::Int;
using toolkit::NumberText;

/// Monotonic seconds from the window's clock, which the program always wires.
double Now(Solubilitat& w) {
    assert(w.Env().Time != nullptr);
    return w.Env().Time->MonotonicSeconds();
}

void WriteZeros(Solubilitat& w) {
    for (toolkit::Label* box : {&w.lblMinuts, &w.lblSegons, &w.lblCent}) {
        box->SetCaption("0");
    }
}

/// A box's number without the blank that the number rule puts before it; "0" while the box is
/// still empty (the panel was never started).
std::string Shown(const toolkit::Label& box) {
    const std::string& caption = box.Caption();
    const auto first = caption.find_first_not_of(' ');
    return first == std::string::npos ? "0" : caption.substr(first);
}

/// What a screen reader says for the panel: the time its three boxes show, each box its own
/// number with what it counts, and the start button what pressing it does now (start or stop).
void NameChronometer(Solubilitat& w) {
    // Each box says what it counts, as the caption under the boxes does for two of them.
    w.lblMinuts.SetAccessibleName("Minuts: " + Shown(w.lblMinuts));
    w.lblSegons.SetAccessibleName("Segons: " + Shown(w.lblSegons));
    w.lblCent.SetAccessibleName("Centèsimes: " + Shown(w.lblCent));
    w.picCrono.SetAccessibleName("Cronòmetre: " + Shown(w.lblMinuts) + " min " +
                                 Shown(w.lblSegons) + " s " + Shown(w.lblCent) + " centèsimes");
    w.cmdIniciCrono.SetAccessibleName(w.Crono.Enabled() ? "Aturar el cronòmetre"
                                                        : "Engegar el cronòmetre");
}

} // namespace

void EinesCrono_Click(Solubilitat& w) {
    w.picCrono.SetVisible(true);
    NameChronometer(w);
}

void cmdIniciCrono_Click(Solubilitat& w) {
    if (w.Crono.Enabled()) {
        w.Crono.SetEnabled(false);
        NameChronometer(w);
        return;
    }
    w.CronoNextTenth = 0;
    w.CronoSeconds = 0;
    w.CronoMinutes = 0;
    w.CronoStart = Now(w);
    WriteZeros(w);
    w.Crono.SetEnabled(true);
    // Above 0, so that a first refresh that reads 0 hundredths (a first tick late by a whole
    // second) still counts as the hundredths falling back.
    w.CronoHundredths = 1;
    NameChronometer(w);
}

void cmdTancarCrono_Click(Solubilitat& w) {
    w.picCrono.SetVisible(false);
    w.Crono.SetEnabled(false);
    WriteZeros(w);
    NameChronometer(w);
}

void Crono_Timer(Solubilitat& w) {
    w.CronoNow = Now(w);
    const auto e = static_cast<float>(w.CronoNow - w.CronoStart);
    float p = 0;

    if (e >= w.CronoNextTenth) {
        p = w.CronoHundredths;
        w.CronoNextTenth = static_cast<float>(w.CronoNextTenth + 0.1);
        const float h = e * 100;
        const float whole = static_cast<float>(Int(e)) * 100;
        w.CronoHundredths = static_cast<float>(Int(h - whole));
        w.lblCent.SetCaption(NumberText(w.CronoHundredths));
    }

    if (w.CronoSeconds == 59) {
        w.CronoMinutes = static_cast<float>(Int(e / 60));
        if (w.CronoMinutes == 60) {
            w.CronoNextTenth = 0;
            w.CronoSeconds = 0;
            w.CronoMinutes = 0;
            w.CronoStart = Now(w);
            w.CronoNow = w.CronoStart;
        }
        w.lblMinuts.SetCaption(NumberText(w.CronoMinutes));
    }

    // Only when this tick's refresh made the hundredths fall back: a whole second has passed.
    if (w.CronoHundredths < p) {
        const auto elapsed = static_cast<float>(w.CronoNow - w.CronoStart);
        w.CronoSeconds = static_cast<float>(Int(elapsed)) - w.CronoMinutes * 60;
        w.lblSegons.SetCaption(NumberText(w.CronoSeconds));
    }
    NameChronometer(w);
}

} // namespace velmora::simulation
