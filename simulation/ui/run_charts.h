#pragma once
// The run made visible and kept: the solubility chart (the three curves, the capacity at the
// thermometer's temperature and the concentration the solution holds now), the ions over
// time, and the run's record written as CSV. All follow the simulation clock: they stand still
// while the picture is frozen, and a reset clears them.
#include "toolkit/chart.h"

#include <string>

namespace velmora::simulation {

class Solubilitat;

/// Series of the solubility chart, by index: the three curves in the salt table's order, then
/// the two points.
inline constexpr std::size_t CapacitySeries = 3;
inline constexpr std::size_t ConcentrationSeries = 4;
/// Series of the ions over time, by index.
inline constexpr std::size_t CapacityLineSeries = 0, DissolvedAnionsSeries = 1,
                             DissolvedCationsSeries = 2, DissolvedTotalSeries = 3,
                             ReleasedSeries = 4, RejoinedSeries = 5;

/// The name stem of an exported run; the file is "<stem>.csv", or "<stem> (2).csv" and so on.
inline constexpr const char* RunFileStem = "Dades de la dissolució";

/// Gives both charts their axes and series, all empty (the window's constructor).
void DesignRunCharts(Solubilitat& w);
/// Redraws the curves (the chosen salt's in its colour) and places the two points: the
/// capacity and the dissolved ions, both put through the capacity's scale into grams per litre
/// at the thermometer's temperature. No point while no crystal stands; no concentration point
/// before the water is added.
void FollowSolubility(Solubilitat& w);
/// The water was added: a new run starts, with an empty record and empty ion series.
void StartRun(Solubilitat& w);
/// A reset: the record and the ion series are emptied, the points go.
void ClearRun(Solubilitat& w);
/// One clock tick ran: the record takes it (a sample each second, which the ion series
/// gains), and the points follow.
void FollowClockTick(Solubilitat& w);

/// "Gràfica de solubilitat" and "Evolució dels ions": show their windows (a shown one comes to
/// the front).
void FinGrafica_Click(Solubilitat& w);
void FinEvolucio_Click(Solubilitat& w);
/// "Exportar dades (CSV)": writes the run's record to a new file in the user's documents
/// folder and says where; with no second recorded yet it says so and writes nothing.
void ArxiuExportar_Click(Solubilitat& w);

} // namespace velmora::simulation
