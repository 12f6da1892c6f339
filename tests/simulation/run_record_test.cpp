/*
 * Drives the simulation window through its menu commands and a scheduler the tests advance by
 * hand, then checks what a run leaves behind: the two points on the solubility chart, the samples
 * of the run record and the files exported from it. The tests choose a salt, add water and then
 * let time pass, because samples are taken only while the clock runs. The same record supplies the
 * ion chart and the export, so a reset has to empty both the record and the chart. The CSV test
 * needs no window and formats two hand-made samples.
 */
#include "simulation/chemistry/concentration.h"
#include "simulation/chemistry/salt_table.h"
#include "simulation/chemistry/temperature.h"
#include "simulation/kinetics/run_csv.h"
#include "simulation/kinetics/run_record.h"
#include "simulation/ui/run_charts.h"
#include "simulation/ui/solubilitat.h"
#include "simulation/ui/substance_commands.h"
#include "tests/simulation/scene_window.h"
#include "tests/support/scoped_locale.h"
#include "toolkit/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

namespace velmora::simulation {
namespace {

// Adds both kinds of ion because Capacity, which the tests compare with it, counts single ions and
// not pairs.
int Dissolved(const SharedKinetics& k) {
    const IonCensus c = CountIons(k);
    return c.DissolvedAnions + c.DissolvedCations;
}

/// Runs the clock until the dissolved count equals the capacity (at most `limit` ticks).
bool RunToSaturation(SceneWindow& s, int limit = 4000) {
    for (int t = 0; t < limit; ++t) {
        // The check comes before the advance, so a scene that is already saturated returns without
        // moving the clock. Requiring a positive capacity keeps a scene with nothing dissolved and
        // no capacity, 0 == 0, from passing as saturated.
        if (Dissolved(s.k) == s.w.Capacity && s.w.Capacity > 0) {
            return true;
        }
        // One step is 50 ms, so the default limit of 4000 steps gives up after 200 s of simulated
        // time.
        s.fx.Scheduler.Advance(50);
    }
    return false;
}

// The capacity point lies on the salt's curve (within the half ion the capacity rounds off),
// the concentration point is the dissolved count through the same scale, and the two meet
// exactly when the solution is saturated, for every salt, cold and hot.
TEST(SolubilityChart, PointsMeetAtSaturationOnTheCurve) {
    struct Case {
        const char* Name;
        void (*Choose)(Solubilitat&);
        SaltKind Kind;
        std::int16_t Thermometer;
    };
    // The thermometer value falls as the temperature rises: 1000 is 20 °C, 600 is 60 °C and 200 is
    // 100 °C.
    for (const Case& c : {Case{"KCl 20", SolidKCl_Click, SaltKind::KCl, 1000},
                          Case{"KCl 100", SolidKCl_Click, SaltKind::KCl, 200},
                          Case{"KBr 60", SolidKBr_Click, SaltKind::KBr, 600},
                          Case{"KI 20", SolidKI_Click, SaltKind::KI, 1000},
                          Case{"KI 100", SolidKI_Click, SaltKind::KI, 200}}) {
        SCOPED_TRACE(c.Name);
        SceneWindow s(SceneOptions().Edge(9).Seeded(7).WithSalt(c.Choose).WithWater());
        Solubilitat& w = s.w;
        w.VScrollTemp.SetValue(c.Thermometer);
        ASSERT_TRUE(RunToSaturation(s));
        const Salt& salt = SaltOf(c.Kind);
        const toolkit::Chart& chart = w.SolubilityChart.graChart;
        const auto& capacity = chart.Series()[CapacitySeries].Points;
        const auto& solution = chart.Series()[ConcentrationSeries].Points;
        ASSERT_EQ(capacity.size(), 1u);
        ASSERT_EQ(solution.size(), 1u);

        // The grams per litre that one dissolved ion stands for in this scene; multiplied by a
        // count of ions it gives a height on the chart.
        const double perIon = CapacityScale / w.K.IonCount * salt.MolarMass;
        EXPECT_DOUBLE_EQ(capacity[0].X, toolkit::Val(w.lblTermo.Caption()))
            << "the point stands at what the thermometer reads";
        EXPECT_DOUBLE_EQ(capacity[0].Y, w.Capacity * perIon);
        // Capacity is a whole number of ions, so its point can miss the curve by up to half of
        // perIon. The 1e-9 absorbs floating-point error when the rounding falls right at that
        // half.
        EXPECT_LE(std::abs(capacity[0].Y - CurveGramsPerLitre(salt, w.Temperature)),
                  perIon / 2 + 1e-9);
        EXPECT_EQ(solution[0], capacity[0]);
        // Kind - 1 is the chosen salt's own curve and Kind % 3 the next one, wrapping round: KCl
        // compares series 0 with 1, KBr 1 with 2, KI 2 with 0.
        EXPECT_EQ(chart.Series()[static_cast<std::size_t>(c.Kind) - 1].Ink !=
                      chart.Series()[(static_cast<std::size_t>(c.Kind)) % 3].Ink,
                  true)
            << "the chosen salt's curve stands out";
    }
}

// Before the water the capacity point follows the thermometer alone; warming a saturated
// solution leaves the concentration below the new capacity until the crystal gives up more.
TEST(SolubilityChart, ThermometerMovesTheCapacityFirst) {
    SceneWindow s(SceneOptions().Edge(9).Seeded(11).WithSalt(SolidKCl_Click));
    Solubilitat& w = s.w;
    const toolkit::Chart& chart = w.SolubilityChart.graChart;
    EXPECT_TRUE(chart.Series()[ConcentrationSeries].Points.empty());
    // Kept as a plain number because the chart's point moves with the thermometer, and the old
    // height is needed for the comparison below.
    const double cold = chart.Series()[CapacitySeries].Points.at(0).Y;
    AccionsLiquid_Click(w);
    ASSERT_TRUE(RunToSaturation(s));
    w.VScrollTemp.SetValue(200);
    const double hot = chart.Series()[CapacitySeries].Points.at(0).Y;
    EXPECT_GT(hot, cold);
    // No time has passed since the bar moved, so the dissolved count is still that of the cold
    // solution.
    EXPECT_LT(chart.Series()[ConcentrationSeries].Points.at(0).Y, hot);
    ASSERT_TRUE(RunToSaturation(s));
    EXPECT_EQ(chart.Series()[ConcentrationSeries].Points.at(0),
              chart.Series()[CapacitySeries].Points.at(0));
}

// A sample a second of clock time: frozen time adds none, the ion series grow with the
// record, the exchange counts add up to what is dissolved, and a reset clears everything.
TEST(RunRecord, FollowsTheClockAndClearsOnReset) {
    SceneWindow s(SceneOptions().Edge(9).Seeded(3).WithSalt(SolidKBr_Click).WithWater());
    Solubilitat& w = s.w;
    s.fx.Scheduler.Advance(5000);
    ASSERT_EQ(w.Record.Samples().size(), 5u);
    // The same entry freezes the clock and, chosen again below, lets it run on.
    w.AccionsCongelar.Choose();
    s.fx.Scheduler.Advance(3000);
    EXPECT_EQ(w.Record.Samples().size(), 5u) << "frozen time is not recorded";
    w.AccionsCongelar.Choose();
    s.fx.Scheduler.Advance(2000);
    const auto& samples = w.Record.Samples();
    ASSERT_EQ(samples.size(), 7u);
    int net = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        SCOPED_TRACE(i);
        // Seconds count running time only: the sixth sample reads 6, although the scheduler has
        // advanced about 9 s by then, 3 of them frozen.
        EXPECT_EQ(samples[i].Seconds, static_cast<int>(i) + 1);
        EXPECT_EQ(samples[i].SaltType, 2);
        // Each ion of the two layers falls into exactly one of the four counts, whichever way it
        // moves between crystal and solution.
        EXPECT_EQ(samples[i].Ions.SolidAnions + samples[i].Ions.SolidCations +
                      samples[i].Ions.DissolvedAnions + samples[i].Ions.DissolvedCations,
                  2 * w.K.IonCount);
        // Released and Rejoined cover only the time since the previous sample, so their
        // differences add up from zero to the final dissolved count.
        net += samples[i].Released - samples[i].Rejoined;
    }
    EXPECT_EQ(net, samples.back().Ions.DissolvedAnions + samples.back().Ions.DissolvedCations);
    EXPECT_GT(samples.front().Released, 0);
    const toolkit::Chart& ions = w.IonsChart.graChart;
    for (const toolkit::ChartSeries& series : ions.Series()) {
        EXPECT_EQ(series.Points.size(), 7u) << series.Name;
    }
    EXPECT_EQ(ions.Series()[CapacityLineSeries].Points.back().Y, w.Capacity);

    w.AccionsInici.Choose();
    EXPECT_TRUE(w.Record.Samples().empty());
    for (const toolkit::ChartSeries& series : ions.Series()) {
        EXPECT_TRUE(series.Points.empty()) << series.Name;
    }
    // A dry crystal still shows a capacity point, but the reset removes that one too.
    EXPECT_TRUE(w.SolubilityChart.graChart.Series()[CapacitySeries].Points.empty());
    s.fx.Scheduler.Advance(3000);
    EXPECT_TRUE(w.Record.Samples().empty()) << "nothing runs after a reset";
}

// A Catalan locale writes a decimal comma, which would split 87.3 into two columns; the expected
// text therefore has to come out the same under both locales.
TEST(RunCsv, HeaderAndRowsWhateverTheLocale) {
    RunSample a;
    a.Seconds = 1;
    a.Celsius = 20.0f;
    a.SaltType = 1;
    a.Capacity = 18;
    // In column order: solid anions, solid cations, dissolved anions, dissolved cations.
    a.Ions = {24, 25, 2, 2};
    a.Released = 4;
    // Copying the first sample means the second row differs only in the fields set below; Rejoined
    // is left unset in the first, whose row ends in 0.
    RunSample b = a;
    b.Seconds = 2;
    b.Celsius = 87.3f;
    b.SaltType = 3;
    b.Rejoined = 1;
    const std::string expected =
        "\xEF\xBB\xBF"
        "temps (s),temperatura (°C),sal,capacitat (ions),ions - (sòlid),ions + (sòlid),"
        "ions - (dissolució),ions + (dissolució),ions alliberats,ions recombinats\r\n"
        "1,20.0,KCl,18,24,25,2,2,4,0\r\n"
        "2,87.3,KI,18,24,25,2,2,4,1\r\n";
    for (const char* locale : {"C.UTF-8", "ca_ES.UTF-8"}) {
        SCOPED_TRACE(locale);
        const support::ScopedLocale pinned(locale);
        EXPECT_EQ(RunCsv({a, b}), expected);
    }
}

// The export writes the record under a name that never replaces an earlier export, says
// where, and with nothing recorded or a failing folder says so instead.
TEST(ArxiuExportar, WritesANewFileEachTimeAndSaysWhere) {
    SceneWindow s(SceneOptions().Edge(7).Seeded(5).WithSalt(SolidKCl_Click));
    Solubilitat& w = s.w;
    auto& messages = s.fx.Messages.Messages;
    // Without water the clock has not run, so the record is empty and the command must report that
    // without saving a file.
    w.ArxiuExportar.Choose();
    EXPECT_TRUE(s.fx.Files.Saved.empty());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages.back().Text.find("Encara no hi ha dades"), std::string::npos);

    w.AccionsLiquid.Choose();
    s.fx.Scheduler.Advance(3000);
    w.ArxiuExportar.Choose();
    w.ArxiuExportar.Choose();
    ASSERT_EQ(s.fx.Files.Saved.size(), 2u);
    EXPECT_EQ(s.fx.Files.Saved[0].first, "Dades de la dissolució.csv");
    EXPECT_EQ(s.fx.Files.Saved[1].first, "Dades de la dissolució (2).csv");
    // The clock has not advanced since the exports, so the record still holds exactly what was
    // written.
    EXPECT_EQ(s.fx.Files.Saved[0].second, RunCsv(w.Record.Samples()));
    EXPECT_EQ(messages.back().Text, "Dades exportades a /documents/Dades de la dissolució (2).csv");

    // Makes the next save fail, so the reason given here has to reappear in the warning.
    s.fx.Files.Next = toolkit::Result::Failure("disc ple");
    w.ArxiuExportar.Choose();
    EXPECT_EQ(messages.back().Text, "No s'han pogut exportar les dades: disc ple");
    EXPECT_EQ(messages.back().Icon, toolkit::MessageIcon::Warning);
}

} // namespace
} // namespace velmora::simulation
