#include "simulation/ui/accessible_names.h"

#include "simulation/ui/solubilitat.h"

#include <string>

namespace velmora::simulation {

namespace {

/// A box's number without the blank that the number rule puts before it; "0" while the box is
/// still empty (the panel was never started).
std::string Shown(const toolkit::Label& box) {
    const std::string& caption = box.Caption();
    const auto first = caption.find_first_not_of(' ');
    return first == std::string::npos ? "0" : caption.substr(first);
}

} // namespace

void NameControls(Solubilitat& w) {
    w.Caja.SetAccessibleName("Recipient amb el sòlid i la dissolució");
    struct Named {
        toolkit::Control& Control;
        const char* Name;
    };
    const Named boxes[] = {
        {w.txtAg, "Clorur de potassi, g per litre d'aigua"},
        {w.txtAmol, "Clorur de potassi, mol per litre d'aigua"},
        {w.txtBg, "Bromur de potassi, g per litre d'aigua"},
        {w.txtBmol, "Bromur de potassi, mol per litre d'aigua"},
        {w.txtCg, "Iodur de potassi, g per litre d'aigua"},
        {w.txtCmol, "Iodur de potassi, mol per litre d'aigua"},
        {w.cmdTancarCrono, "Tancar el cronòmetre"},
    };
    for (const Named& n : boxes) {
        n.Control.SetAccessibleName(n.Name);
    }
    NameThermometer(w);
    NameChronometer(w);
}

void NameThermometer(Solubilitat& w) {
    // The reading's caption is the temperature in °C to a tenth, once the scroll bar has moved.
    const std::string& reading = w.lblTermo.Caption();
    const bool hasReading = reading.find_first_of("0123456789") != std::string::npos;
    w.VScrollTemp.SetAccessibleName(hasReading ? "Termòmetre:" + reading + " °C" : "Termòmetre");
}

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

} // namespace velmora::simulation
