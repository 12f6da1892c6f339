#include "simulation/ui/thermometer.h"

#include "simulation/chemistry/corbes_solubilitat.h"
#include "simulation/chemistry/temperature.h"
#include "simulation/ui/run_charts.h"
#include "simulation/ui/solubilitat.h"
#include "toolkit/number_text.h"

#include <string>

namespace velmora::simulation {

using toolkit::NumberText;
using toolkit::RoundHalfEven;

namespace {

/// Grams per litre, to the gram.
std::string GramsText(const SolubilityEnds& ends, double T) {
    return NumberText(RoundHalfEven(SolubilityLine(ends, T)));
}

/// Moles per litre, to a hundredth.
std::string MolesText(const SolubilityEnds& ends, double T) {
    return NumberText(RoundHalfEven(SolubilityLine(ends, T) * 100) * 0.01);
}

} // namespace

void UpdateThermometer(Solubilitat& w) {
    const SharedKinetics& k = w.K;
    const float h = w.ThermoTubeHeight;
    // 1.8 H of the column span the scale's 150 K; each part keeps a tenth of H at its end.
    w.ThermoEmptyHeight =
        static_cast<float>((w.ThermoTopK - w.Temperature) * (h * 1.8) / 150 + h * 0.1);
    w.shpTermo2.SetHeight(w.ThermoEmptyHeight);
    // The liquid overlaps the empty tube a little, so no gap shows between the two.
    w.shpTermo1.SetTop(w.shpTermo2.Top() + w.ThermoEmptyHeight - 10 * k.ScaleFactor);
    w.ThermoLiquidHeight =
        static_cast<float>((w.Temperature - w.ThermoBottomK) * (h * 1.8) / 150 + h * 0.1);
    w.shpTermo1.SetHeight(w.ThermoLiquidHeight);
}

void VScrollTemp_Change(Solubilitat& w) {
    const SharedKinetics& k = w.K;
    w.Temperature = ScrollTemperature(w.VScrollTemp.Value());
    const double kelvin = w.Temperature;

    w.frSolubilitat.SetCaption("Solubilitat a " +
                               NumberText(RoundHalfEven((kelvin - 273.2) * 10) * 0.1) + " ºC");

    UpdateThermometer(w);

    // The reading, in °C to a tenth; the product and the difference are single precision.
    const float tenths = 10 * w.Temperature - 2732;
    w.lblTermo.SetTop(w.shpTermo1.Top() - 150 * k.ScaleFactor);
    w.lblTermo.SetVisible(true);
    w.lblTermo.SetCaption(NumberText(RoundHalfEven(tenths) / 10));
    NameThermometer(w.VScrollTemp, w.lblTermo);

    UpdateCapacity(w.Sim);
    w.lblPropietats.SetVisible(true);

    w.txtAg.SetText(GramsText(SaltOf(SaltKind::KCl).Grams, kelvin));
    w.txtAmol.SetText(MolesText(SaltOf(SaltKind::KCl).Moles, kelvin));
    w.txtBg.SetText(GramsText(SaltOf(SaltKind::KBr).Grams, kelvin));
    w.txtBmol.SetText(MolesText(SaltOf(SaltKind::KBr).Moles, kelvin));
    w.txtCg.SetText(GramsText(SaltOf(SaltKind::KI).Grams, kelvin));
    w.txtCmol.SetText(MolesText(SaltOf(SaltKind::KI).Moles, kelvin));
    FollowSolubility(w);
}

void NameThermometer(toolkit::ScrollBar& thermometer, const toolkit::Label& reading) {
    // The reading's caption is the temperature in °C to a tenth, once the scroll bar has moved.
    const std::string& shown = reading.Caption();
    const bool hasReading = shown.find_first_of("0123456789") != std::string::npos;
    thermometer.SetAccessibleName(hasReading ? "Termòmetre:" + shown + " °C" : "Termòmetre");
}

} // namespace velmora::simulation
