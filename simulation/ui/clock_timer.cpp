#include "simulation/ui/clock_timer.h"

#include "simulation/kinetics/clock.h"
#include "simulation/ui/run_charts.h"
#include "simulation/ui/solubilitat.h"
#include "toolkit/number_text.h"

#include <string_view>

namespace velmora::simulation {

namespace {

/// The caption followed by the number's text, built in the window's scratch text so that no
/// tick allocates once the texts have reached their length.
void WriteCount(Solubilitat& w, toolkit::TextBox& box, std::string_view caption, int number) {
    w.CountText.assign(caption);
    w.CountText += toolkit::NumberText(static_cast<std::int32_t>(number));
    box.SetText(w.CountText);
}

/// The five count boxes from the counts of the last classification: total ions, solid anions
/// and cations (base layer included), dissolved anions and cations.
void WriteCountBoxes(Solubilitat& w) {
    const int count = w.K.IonCount;
    const int half = count / 2;
    WriteCount(w, w.txtNombreP, "Nombre total d'ions:", 2 * count);
    WriteCount(w, w.txtNombreSNeg, "Ions - (sòlid):", half + w.CrystalAnionCount);
    WriteCount(w, w.txtNombreSPos, "Ions + (sòlid):", half + w.CrystalCationCount + 1);
    WriteCount(w, w.txtNombreLNeg, "Ions - (dissolució):", half + 1 - w.CrystalAnionCount);
    WriteCount(w, w.txtNombreLPos, "Ions + (dissolució):", half - w.CrystalCationCount);
}

/// Each circle of the movable layer to its ion's projected position. Moving a circle to where
/// it stands changes nothing, so only the circles that the tick moved are redrawn.
void MoveCircles(Solubilitat& w) {
    const SharedKinetics& k = w.K;
    for (int i = 0; i < k.IonCount; ++i) {
        if (w.Cercle.Exists(i)) {
            const auto at = static_cast<std::size_t>(i);
            w.Cercle[i].Move(k.IonLeft[at], k.IonTop[at]);
        }
    }
}

} // namespace

void tmrRellotge_Timer(Solubilitat& w) {
    ClockTick(w.Sim);
    MoveCircles(w);
    WriteCountBoxes(w);
    FollowClockTick(w);
}

} // namespace velmora::simulation
