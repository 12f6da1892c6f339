#include "simulation/kinetics/clock.h"

#include "simulation/kinetics/ion_access.h"
#include "simulation/kinetics/ion_motion.h"
#include "simulation/ui/solubilitat.h"
#include "toolkit/number_text.h"

#include <cassert>
#include <string_view>
#include <utility>

namespace velmora::simulation {

namespace {

/// Int(count * r): an index into a list of count entries, since r < 1.
std::size_t PickIndex(std::int16_t count, float r) {
    const auto i = static_cast<int>(toolkit::Int(count * r));
    assert(i >= 0 && i < count);
    return static_cast<std::size_t>(i);
}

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

} // namespace

void tmrRellotge_Timer(Solubilitat& w) {
    SharedKinetics& s = w.K;

    w.CrystalCount = 0;
    w.CrystalAnionCount = 0;
    w.CrystalCationCount = 0;
    w.FreeCount = 0;

    // Entries beyond this tick's counts keep older values; nothing reads them.
    for (w.CurrentIon = 0; w.CurrentIon < s.IonCount; ++w.CurrentIon) {
        const std::size_t k = At(w.CurrentIon);
        if (s.IonState[k] == True) {
            if (s.IonKind[k] == 1) {
                w.CrystalAnionList[At(w.CrystalAnionCount)] = w.CurrentIon;
                ++w.CrystalAnionCount;
            }
            if (s.IonKind[k] == 2) {
                w.CrystalCationList[At(w.CrystalCationCount)] = w.CurrentIon;
                ++w.CrystalCationCount;
            }
            w.CrystalCount = static_cast<std::int16_t>(w.CrystalAnionCount + w.CrystalCationCount);
        }
        if (s.IonState[k] == False) {
            w.FreeList[At(w.FreeCount)] = w.CurrentIon;
            ++w.FreeCount;
        }
    }

    // Stirring: the free ions' velocities change owners; the set of velocities stays.
    ShuffleFreeList(w, w.FreeCount);
    for (int i = 0; i < w.FreeCount; ++i) {
        const std::size_t f = At(w.FreeList[At(i)]);
        w.SavedVx[f] = s.IonVx[f];
        w.SavedVy[f] = s.IonVy[f];
        w.SavedVz[f] = s.IonVz[f];
    }
    for (int i = 0; i < w.FreeCount; ++i) {
        const std::size_t f = At(w.FreeList[At(i)]);
        const std::size_t from = At(w.ShuffledFree[At(i)]);
        s.IonVx[f] = w.SavedVx[from];
        s.IonVy[f] = w.SavedVy[from];
        s.IonVz[f] = w.SavedVz[from];
    }

    // An ion that a rejoin binds during this loop is skipped when the loop reaches it.
    for (w.CurrentIon = 0; w.CurrentIon < s.IonCount; ++w.CurrentIon) {
        if (s.IonState[At(w.CurrentIon)] == False) {
            StepFreeIon(w, w.CurrentIon);
        }
    }

    WriteCountBoxes(w);

    // The decision counts the ion that may have rejoined during the moves: with the counts
    // sorted before them it would allow a second rejoin in the next tick, and the free count
    // would swing below the capacity and back instead of settling at it.
    int bound = 0;
    for (int k = 0; k < s.IonCount; ++k) {
        bound += s.IonState[At(k)] == True ? 1 : 0;
    }
    const int free = s.IonCount - bound;
    w.CrystalAllowed = False;
    w.DissolveRequested = False;
    if (bound < w.TargetCrystalCount) {
        w.CrystalAllowed = True;
    }
    if (free < w.Capacity) {
        w.CrystalAllowed = False;
        w.DissolveRequested = True;
    }
    if (w.DissolveRequested != False) {
        toolkit::Random& rand = Rand(w);
        rand.Reseed();
        // A kind that the crystal no longer holds is skipped: its list holds only stale
        // entries, ions that are already free.
        if (w.CrystalAnionCount > 0) {
            const std::size_t a = PickIndex(w.CrystalAnionCount, rand.Next());
            ReleaseIon(w, w.CrystalAnionList[a]);
        }
        if (w.CrystalCationCount > 0) {
            const std::size_t c = PickIndex(w.CrystalCationCount, rand.Next());
            ReleaseIon(w, w.CrystalCationList[c]);
        }
        w.DissolveRequested = False;
    }
}

void ShuffleFreeList(Solubilitat& w, std::int16_t n) {
    toolkit::Random& rand = Rand(w);
    rand.Reseed();
    for (int i = 0; i < n; ++i) {
        w.ShuffledFree[At(i)] = w.FreeList[At(i)];
    }
    for (int i = 0; i < n; ++i) {
        const auto remaining = static_cast<std::int16_t>(n - i);
        std::swap(w.ShuffledFree[At(n - 1 - i)], w.ShuffledFree[PickIndex(remaining, rand.Next())]);
    }
}

void ReleaseIon(Solubilitat& w, std::int16_t k) {
    SharedKinetics& s = w.K;
    const std::size_t i = At(k);
    s.IonState[i] = False;
    s.SiteVacancy[i] = s.IonKind[i];
    s.IonY[i] = s.IonY[i] - s.Diameter * s.SpacingFactor;
    RandomVelocity(w, k);
}

} // namespace velmora::simulation
