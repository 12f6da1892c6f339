#include "simulation/kinetics/clock.h"

#include "simulation/kinetics/ion_access.h"
#include "simulation/kinetics/ion_motion.h"
#include "toolkit/number_text.h"

#include <cassert>
#include <utility>

namespace velmora::simulation {

namespace {

/// Int(count * r): an index into a list of count entries, since r < 1.
std::size_t PickIndex(std::int16_t count, float r) {
    const auto i = static_cast<int>(toolkit::Int(count * r));
    assert(i >= 0 && i < count);
    return static_cast<std::size_t>(i);
}

/// Lists the movable layer's bound anions, bound cations and free ions, and counts them.
/// Entries beyond this tick's counts keep older values; nothing reads them.
void SortIons(Model& m) {
    const SharedKinetics& s = m.K;
    ModelState& w = m.S;
    w.CrystalCount = 0;
    w.CrystalAnionCount = 0;
    w.CrystalCationCount = 0;
    w.FreeCount = 0;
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
}

/// Stirring: the free ions' velocities change owners; the set of velocities stays.
void StirFreeIons(Model& m) {
    SharedKinetics& s = m.K;
    ModelState& w = m.S;
    ShuffleFreeList(m, w.FreeCount);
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
}

/// Whether the crystal gives up a pair now; also sets CrystalAllowed for the next tick.
/// The decision counts the ion that may have rejoined during the moves: with the counts sorted
/// before them it would allow a second rejoin in the next tick, and the free count would swing
/// below the capacity and back instead of settling at it.
bool DecideExchange(Model& m) {
    const SharedKinetics& s = m.K;
    ModelState& w = m.S;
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
    return w.DissolveRequested != False;
}

/// One anion and one cation of the crystal, picked at random from this tick's lists, go into
/// the solution. A kind that the crystal no longer holds is skipped: its list holds only stale
/// entries, ions that are already free.
void ReleasePair(Model& m) {
    ModelState& w = m.S;
    toolkit::Random& rand = m.Rand();
    rand.Reseed();
    if (w.CrystalAnionCount > 0) {
        const std::size_t a = PickIndex(w.CrystalAnionCount, rand.Next());
        ReleaseIon(m, w.CrystalAnionList[a]);
    }
    if (w.CrystalCationCount > 0) {
        const std::size_t c = PickIndex(w.CrystalCationCount, rand.Next());
        ReleaseIon(m, w.CrystalCationList[c]);
    }
    w.DissolveRequested = False;
}

} // namespace

void ClockTick(Model& m) {
    SortIons(m);
    StirFreeIons(m);
    MoveFreeIons(m);
    if (DecideExchange(m)) {
        ReleasePair(m);
    }
}

void ShuffleFreeList(Model& m, std::int16_t n) {
    ModelState& w = m.S;
    toolkit::Random& rand = m.Rand();
    rand.Reseed();
    for (int i = 0; i < n; ++i) {
        w.ShuffledFree[At(i)] = w.FreeList[At(i)];
    }
    for (int i = 0; i < n; ++i) {
        const auto remaining = static_cast<std::int16_t>(n - i);
        std::swap(w.ShuffledFree[At(n - 1 - i)], w.ShuffledFree[PickIndex(remaining, rand.Next())]);
    }
}

void ReleaseIon(Model& m, std::int16_t k) {
    SharedKinetics& s = m.K;
    const std::size_t i = At(k);
    s.IonState[i] = False;
    s.SiteVacancy[i] = s.IonKind[i];
    s.IonY[i] = s.IonY[i] - s.Diameter * s.SpacingFactor;
    RandomVelocity(m, k);
    ++m.S.ReleasedIons;
}

} // namespace velmora::simulation
