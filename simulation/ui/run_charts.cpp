/*
 * Draws a run of the simulation on two charts and writes it out as CSV. DesignRunCharts comes
 * first, since the other functions reach the series it creates by index. FollowSolubility
 * recomputes the solubility chart from the window's present state, whereas the ion chart grows one
 * sample at a time from the run's record. StartRun and ClearRun renew that record and empty the
 * ion series together, so both keep to the same run. The export reads the record, not the chart.
 */
#include "simulation/ui/run_charts.h"

#include "simulation/chemistry/concentration.h"
#include "simulation/chemistry/salt_table.h"
#include "simulation/kinetics/run_csv.h"
#include "simulation/kinetics/run_record.h"
#include "simulation/ui/solubilitat.h"
#include "toolkit/colour.h"
#include "toolkit/number_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace velmora::simulation {

namespace {

using toolkit::ChartPoint;
using toolkit::ChartSeries;
using toolkit::Rgb;
using toolkit::SeriesStyle;

/// Each salt's curve colour when it is the chosen one, in the salt table's order; the others
/// are drawn thin and grey.
constexpr std::array<toolkit::Colour, 3> SaltColours{Rgb(0, 150, 0), Rgb(180, 90, 0),
                                                     Rgb(130, 0, 170)};
constexpr toolkit::Colour OtherCurve = Rgb(190, 190, 190);
constexpr toolkit::Colour CapacityColour = Rgb(220, 0, 0);
constexpr toolkit::Colour DissolvedColour = Rgb(0, 70, 200);
/// The time axis shows at least a minute and grows by whole minutes.
constexpr double TimeStep = 60;

ChartSeries Line(const char* name, toolkit::Colour colour, float width) {
    return {name, colour, SeriesStyle::Line, width, {}};
}

ChartSeries Markers(const char* name, toolkit::Colour colour, float size) {
    return {name, colour, SeriesStyle::Markers, size, {}};
}

/// The curve of one salt from 20 °C to 100 °C; straight, so its two ends draw it.
std::vector<ChartPoint> Curve(const Salt& salt) {
    // 0 °C is taken as 273.2 K here and in FollowSolubility, so a point at 20 or 100 °C is worked
    // out for the same temperature as the curve's end.
    return {{20, CurveGramsPerLitre(salt, 293.2)}, {100, CurveGramsPerLitre(salt, 373.2)}};
}

void ClearIonSeries(Solubilitat& w) {
    toolkit::Chart& c = w.IonsChart.graChart;
    for (std::size_t i = 0; i < c.Series().size(); ++i) {
        c.SetPoints(i, {});
    }
    // AppendSample widens this axis as a run goes on, so emptying the series must also bring it
    // back to one minute.
    c.SetXAxis({"Temps (s)", 0, TimeStep});
}

void AppendSample(Solubilitat& w, const RunSample& s) {
    toolkit::Chart& c = w.IonsChart.graChart;
    const auto t = static_cast<double>(s.Seconds);
    const double anions = s.Ions.DissolvedAnions, cations = s.Ions.DissolvedCations;
    c.AppendPoint(DissolvedAnionsSeries, {t, anions});
    c.AppendPoint(DissolvedCationsSeries, {t, cations});
    c.AppendPoint(DissolvedTotalSeries, {t, anions + cations});
    c.AppendPoint(CapacityLineSeries, {t, static_cast<double>(s.Capacity)});
    c.AppendPoint(ReleasedSeries, {t, static_cast<double>(s.Released)});
    c.AppendPoint(RejoinedSeries, {t, static_cast<double>(s.Rejoined)});
    // The end is rounded up to a whole minute: 60 s gives 60, 61 s gives 120. The maximum matters
    // at 0 s, where rounding alone would give an axis of no length.
    c.SetXAxis({"Temps (s)", 0, std::max(TimeStep, std::ceil(t / TimeStep) * TimeStep)});
}

} // namespace

void DesignRunCharts(Solubilitat& w) {
    toolkit::Chart& sol = w.SolubilityChart.graChart;
    sol.SetCaption("Solubilitat i concentració");
    // A margin beyond 20 °C and 100 °C, so that a point at either end shows whole.
    sol.SetXAxis({"Temperatura (°C)", 10, 110, 11});
    sol.SetYAxis({"Solubilitat (g/L)", 0, 2400, 7});
    std::vector<ChartSeries> curves;
    // The order of the pushes fixes the indexes: the salts take 0 to 2, which puts the two markers
    // at CapacitySeries and ConcentrationSeries.
    for (const Salt& salt : Salts) {
        curves.push_back(Line(salt.Formula, OtherCurve, 1.5f));
        curves.back().Points = Curve(salt);
    }
    curves.push_back(Markers("Capacitat", CapacityColour, 14));
    curves.push_back(Markers("Dissolució", DissolvedColour, 8));
    sol.SetSeries(curves);
    sol.ReservePoints(CapacitySeries, 1);
    sol.ReservePoints(ConcentrationSeries, 1);

    toolkit::Chart& ions = w.IonsChart.graChart;
    ions.SetCaption("Ions dissolts al llarg del temps");
    ions.SetXAxis({"Temps (s)", 0, TimeStep});
    // The top of 1 only holds the place until StartRun sets it to the ion count.
    ions.SetYAxis({"Ions dissolts", 0, 1, 5});
    // The capacity first, wide and light, so that the total shows on it once they meet.
    ions.SetSeries({Line("Capacitat", Rgb(255, 170, 170), 6), Line("Ions -", Rgb(0, 150, 230), 2),
                    Line("Ions +", Rgb(230, 60, 60), 1.5f), Line("Total", DissolvedColour, 2.5f),
                    Line("Surten/s", Rgb(240, 150, 0), 1), Line("Tornen/s", Rgb(0, 160, 60), 1)});
    for (std::size_t i = 0; i < ions.Series().size(); ++i) {
        ions.ReservePoints(i, RunRecord::ReservedSamples);
    }
}

void FollowSolubility(Solubilitat& w) {
    toolkit::Chart& c = w.SolubilityChart.graChart;
    // The lattice is tested as well as the salt type, because ClearScene releases the lattice but
    // leaves SaltType as it was.
    const Salt* chosen = w.UpperLattice != nullptr ? FindSalt(w.SaltType) : nullptr;
    for (std::size_t i = 0; i < Salts.size(); ++i) {
        // Compared by address, so FindSalt has to return an entry of Salts itself and not a copy.
        const bool isChosen = chosen == &Salts[i];
        c.SetLook(i, isChosen ? SaltColours[i] : OtherCurve, isChosen ? 3.0f : 1.5f);
    }
    if (chosen == nullptr) {
        c.ClearPoints(CapacitySeries);
        c.ClearPoints(ConcentrationSeries);
        return;
    }
    // To a tenth, as the thermometer reads: 373.2 K in single precision is a little above 100.
    const double celsius =
        toolkit::RoundHalfEven(static_cast<float>(10 * w.Temperature - 2732)) / 10;
    const int ionCount = w.K.IonCount;
    // Both points use the same salt, temperature and ion count, so they coincide when the
    // dissolved ions equal the capacity.
    c.SetPoint(CapacitySeries, {celsius, DissolvedGramsPerLitre(*chosen, w.Capacity, ionCount)});
    if (w.WaterAdded == False) {
        c.ClearPoints(ConcentrationSeries);
        return;
    }
    const IonCensus ions = CountIons(w.K);
    c.SetPoint(ConcentrationSeries,
               {celsius, DissolvedGramsPerLitre(
                             *chosen, ions.DissolvedAnions + ions.DissolvedCations, ionCount)});
}

void StartRun(Solubilitat& w) {
    w.Record.Start(w);
    ClearIonSeries(w);
    // IonCount must be settled before this runs: it becomes the chart's top, which the total
    // reaches if every ion dissolves.
    w.IonsChart.graChart.SetYAxis({"Ions dissolts", 0, static_cast<double>(w.K.IonCount)});
}

void ClearRun(Solubilitat& w) {
    w.Record.Clear();
    ClearIonSeries(w);
    // Needs the lattices released first, as AccionsInici_Click does through ClearScene; with a
    // crystal still standing, this would place the capacity point again instead of clearing it.
    FollowSolubility(w);
}

void FollowClockTick(Solubilitat& w) {
    // The last sample is read only when Tick reports a new one, whereas the two points are
    // refreshed on every tick.
    if (w.Record.Tick(w.Sim, w.tmrRellotge.Interval())) {
        AppendSample(w, w.Record.Samples().back());
    }
    FollowSolubility(w);
}

void FinGrafica_Click(Solubilitat& w) {
    w.SolubilityChart.Show();
}

void FinEvolucio_Click(Solubilitat& w) {
    w.IonsChart.Show();
}

void ArxiuExportar_Click(Solubilitat& w) {
    toolkit::MessageBox& messages = *w.Env().Messages;
    if (w.Record.Samples().empty()) {
        messages.Show("Encara no hi ha dades per exportar: afegiu l'aigua i deixeu córrer la "
                      "simulació almenys un segon.",
                      "Tarnik", toolkit::MessageIcon::Information);
        return;
    }
    if (w.Env().Files == nullptr) {
        messages.Show("No s'han pogut exportar les dades: no hi ha on desar-les", "Tarnik",
                      toolkit::MessageIcon::Warning);
        return;
    }
    // Takes the samples gathered so far and leaves the record as it is, so a run can go on and be
    // exported again.
    const toolkit::SavedFile saved =
        w.Env().Files->SaveNew(RunFileStem, ".csv", RunCsv(w.Record.Samples()));
    if (!saved.Outcome.Ok) {
        messages.Show("No s'han pogut exportar les dades: " + saved.Outcome.Error, "Tarnik",
                      toolkit::MessageIcon::Warning);
        return;
    }
    messages.Show("Dades exportades a " + saved.Path, "Tarnik", toolkit::MessageIcon::Information);
}

} // namespace velmora::simulation
