#include "simulation/scene/crystal.h"

#include "simulation/scene/c_solido.h"
#include "simulation/ui/solubilitat.h"

#include <memory>

namespace velmora::simulation {

namespace {

void PlaceLayer(Solubilitat& w, CSolido& layer, std::int16_t firstIon) {
    const SharedKinetics& k = w.K;
    layer.Crea_Boles(w, k.IonCount);
    layer.Vibracio_Boles(w, w.AnionDiameter, w.CationDiameter, w.CationOffsetX, w.CationOffsetY,
                         firstIon, k.PerSide, 1, k.PerSide, w.AnionFillRGB.Red,
                         w.AnionFillRGB.Green, w.AnionFillRGB.Blue, w.IonBorderRGB.Red,
                         w.IonBorderRGB.Green, w.IonBorderRGB.Blue, w.CationFillRGB.Red,
                         w.CationFillRGB.Green, w.CationFillRGB.Blue, w.IonBorderRGB.Red,
                         w.IonBorderRGB.Green, w.IonBorderRGB.Blue);
}

} // namespace

void BuildCrystal(Solubilitat& w) {
    const SharedKinetics& k = w.K;

    w.UpperLattice = std::make_unique<CSolido>();
    w.UpperLattice->XB = w.CrystalX;
    w.UpperLattice->YB = w.CrystalY - k.Diameter * k.SpacingFactor;
    w.UpperLattice->ZB = w.CrystalZ;
    PlaceLayer(w, *w.UpperLattice, 0);

    w.BaseLattice = std::make_unique<CSolido>();
    w.BaseLattice->XB = w.CrystalX;
    w.BaseLattice->YB = w.CrystalY;
    w.BaseLattice->ZB = w.CrystalZ;
    PlaceLayer(w, *w.BaseLattice, k.IonCount);

    w.mnuEines.SetEnabled(true);
    w.AccionsCongelar.SetEnabled(false);
}

void SetIonDiameters(Solubilitat& w) {
    SharedKinetics& k = w.K;
    w.MinCationDiameter = static_cast<float>(w.AnionDiameter * 0.414);
    if (w.MinCationDiameter > w.CationDiameter) {
        k.Diameter = (w.MinCationDiameter + w.AnionDiameter) / 2;
        w.CationOffsetX = (w.AnionDiameter - w.MinCationDiameter) / 2;
    } else {
        k.Diameter = (w.CationDiameter + w.AnionDiameter) / 2;
        w.CationOffsetX = (w.AnionDiameter - w.CationDiameter) / 2;
    }
    w.CationOffsetY = (w.AnionDiameter - w.CationDiameter) / 2;
}

} // namespace velmora::simulation
