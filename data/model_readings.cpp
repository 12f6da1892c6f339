/*
 * Drives the simulation's own window object without a display and copies what it shows into plain
 * structs. HeadlessWindow prepares the shared kinetic state and a seeded random source. ReadPanel
 * moves the thermometer and reads the boxes, while RunExperiment calls the menu handlers and then
 * the clock handler directly, one call per tick. An experiment goes in a fixed order: salt,
 * diameter, temperature, water, then ticks. Each reading builds its own window, so nothing carries
 * over from one run to the next.
 */
#include "data/model_readings.h"

#include "simulation/chemistry/salt_table.h"
#include "simulation/chemistry/temperature.h"
#include "simulation/kinetics/clock.h"
#include "simulation/scene/scene_setup.h"
#include "simulation/state/shared_kinetics.h"
#include "simulation/ui/solubilitat.h"
#include "simulation/ui/substance_commands.h"
#include "toolkit/seeded_random.h"
#include "toolkit/services.h"

#include <cmath>
#include <memory>
#include <set>
#include <stdexcept>

namespace velmora::documents {

using simulation::Solubilitat;

namespace {

/// The main window without a display: only the random numbers are a service it needs here.
struct HeadlessWindow {
    // Declaration order matters: Env points at Numbers and W is built from Env and K. Members are
    // destroyed in reverse, so W goes first, while what it was given still exists.
    toolkit::SeededRandom Numbers;
    toolkit::Services Env;
    simulation::SharedKinetics K;
    std::unique_ptr<Solubilitat> W;

    HeadlessWindow(int perSide, std::uint64_t seed) : Numbers(seed) {
        Env.Rand = &Numbers;
        // These fields are filled before the window is built from them; an edge of 7 gives a
        // budget of 49.
        K.ScaleFactor = 1;
        K.ScaledLayout = simulation::False;
        K.PerSide = static_cast<std::int16_t>(perSide);
        K.BudgetCount = static_cast<std::int16_t>(perSide * perSide);
        W = std::make_unique<Solubilitat>(Env, K);
        W->Show();
    }

    int Dissolved() const {
        int free = 0;
        for (int i = 0; i < K.IonCount; ++i) {
            free += K.IonState[static_cast<std::size_t>(i)] == simulation::False ? 1 : 0;
        }
        return free;
    }

    /// Ions of one kind in the movable layer with the given phase code.
    int Count(int kind, simulation::Flag state) const {
        int n = 0;
        for (int i = 0; i < K.IonCount; ++i) {
            const auto at = static_cast<std::size_t>(i);
            n += K.IonKind[at] == kind && K.IonState[at] == state ? 1 : 0;
        }
        return n;
    }

    std::set<int> DissolvedIons() const {
        std::set<int> ions;
        for (int i = 0; i < K.IonCount; ++i) {
            if (K.IonState[static_cast<std::size_t>(i)] == simulation::False) {
                ions.insert(i);
            }
        }
        return ions;
    }
};

/// Ticks after which an experiment that has not settled counts as a fault of the model.
constexpr int MaxTicks = 200000;
/// A minute of the clock at 50 ms a tick.
constexpr int TicksPerMinute = 1200;
constexpr double SecondsPerTick = 0.05;

} // namespace

const std::array<SaltInfo, 3>& Salts() {
    static const std::array<SaltInfo, 3> salts = [] {
        std::array<SaltInfo, 3> view{};
        for (std::size_t i = 0; i < view.size(); ++i) {
            const simulation::Salt& s = simulation::Salts[i];
            view[i] = {static_cast<int>(s.Kind),
                       s.Formula,
                       s.MenuCaption,
                       s.Anion,
                       s.AnionRadius,
                       s.CationRadius};
        }
        return view;
    }();
    return salts;
}

const SaltInfo& SaltByKey(const std::string& key) {
    for (const SaltInfo& s : Salts()) {
        if (key == s.Key) {
            return s;
        }
    }
    throw std::invalid_argument("unknown salt \"" + key + "\"");
}

// One degree is ten steps and the value falls as it gets hotter: 25 °C gives 1000 - 50 = 950.
// Rounding keeps floating-point error from dropping a step when the value is cut to an integer.
std::int16_t ScrollValue(double celsius) {
    return static_cast<std::int16_t>(std::lround(1000 - (celsius - 20) * 10));
}

PanelReading ReadPanel(double celsius) {
    HeadlessWindow h(7, 1);
    h.W->VScrollTemp.SetValue(ScrollValue(celsius));
    PanelReading r;
    r.Celsius = celsius;
    r.Caption = h.W->frSolubilitat.Caption();
    r.Grams = {h.W->txtAg.Text(), h.W->txtBg.Text(), h.W->txtCg.Text()};
    r.Moles = {h.W->txtAmol.Text(), h.W->txtBmol.Text(), h.W->txtCmol.Text()};
    return r;
}

ExperimentReading RunExperiment(int saltType, int perSide, const std::vector<double>& celsius,
                                double diameterScale, std::uint64_t seed) {
    if (celsius.empty()) {
        throw std::invalid_argument("an experiment needs at least one temperature");
    }
    HeadlessWindow h(perSide, seed);
    Solubilitat& w = *h.W;
    switch (saltType) {
    case 1:
        simulation::SolidKCl_Click(w);
        break;
    case 2:
        simulation::SolidKBr_Click(w);
        break;
    case 3:
        simulation::SolidKI_Click(w);
        break;
    default:
        throw std::invalid_argument("unknown salt type");
    }
    // Both factors are exact in binary, so comparing them with == is reliable.
    if (diameterScale == 1.5) {
        simulation::EinesDiam15_Click(w);
    } else if (diameterScale == 2) {
        simulation::EinesDiam2_Click(w);
    }
    w.VScrollTemp.SetValue(ScrollValue(celsius.front()));
    simulation::AccionsLiquid_Click(w);

    ExperimentReading r;
    r.SaltType = saltType;
    r.PerSide = perSide;
    r.MovableIons = h.K.IonCount;
    r.TotalIons = 2 * h.K.IonCount;
    r.DiameterScale = diameterScale;
    std::set<int> marked;
    for (std::size_t stage = 0; stage < celsius.size(); ++stage) {
        if (stage > 0) {
            w.VScrollTemp.SetValue(ScrollValue(celsius[stage]));
        }
        StageReading s;
        s.Celsius = celsius[stage];
        s.Capacity = w.Capacity;
        // A stage that already stands at its capacity runs no tick here and reports zero ticks to
        // settle.
        while (h.Dissolved() != w.Capacity) {
            if (++s.TicksToSettle > MaxTicks) {
                throw std::runtime_error("the model did not settle at its capacity");
            }
            simulation::tmrRellotge_Timer(w);
            r.DissolvedByTick.push_back(h.Dissolved());
        }
        s.SecondsToSettle = s.TicksToSettle * SecondsPerTick;
        for (int t = 0; t < TicksPerMinute; ++t) {
            // The two sets are compared after every tick because the count alone hides an
            // exchange: if ion 4 dissolves while ion 9 returns to the solid, the total stays the
            // same but two changes are added.
            const std::set<int> before = h.DissolvedIons();
            simulation::tmrRellotge_Timer(w);
            const std::set<int> after = h.DissolvedIons();
            r.DissolvedByTick.push_back(static_cast<int>(after.size()));
            for (int i : before) {
                s.ChangesAfterSettling += after.count(i) == 0 ? 1 : 0;
            }
            for (int i : after) {
                s.ChangesAfterSettling += before.count(i) == 0 ? 1 : 0;
            }
        }
        s.Dissolved = h.Dissolved();
        s.DissolvedAnions = h.Count(1, simulation::False);
        s.DissolvedCations = h.Count(2, simulation::False);
        // The base layer never dissolves, so it is added as a constant. With 49 ions in the
        // movable layer, half is 24, and the base counts as 24 anions and 25 cations, 49 in all.
        const int half = h.K.IonCount / 2;
        s.SolidAnions = half + h.Count(1, simulation::True);
        s.SolidCations = half + 1 + h.Count(2, simulation::True);
        r.Stages.push_back(s);
        // Marks are taken after the first stage's extra minute, not at the moment it settled. With
        // a single stage, every ion dissolved at the end is therefore a marked one.
        if (stage == 0) {
            marked = h.DissolvedIons();
        }
    }
    for (int i : h.DissolvedIons()) {
        if (marked.count(i) != 0) {
            ++r.MarkedStillDissolved;
        } else {
            ++r.UnmarkedDissolved;
        }
    }
    return r;
}

} // namespace velmora::documents
