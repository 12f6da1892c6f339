#include "simulation/ui/chronometer.h"

#include "simulation/ui/accessible_names.h"
#include "simulation/ui/solubilitat.h"
#include "toolkit/number_text.h"

#include <cassert>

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

} // namespace

void EinesCrono_Click(Solubilitat& w) {
    w.picCrono.SetVisible(true);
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
