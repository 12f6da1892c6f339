/*
 * Creates and places the upper layer before the base. Circles are appended to one array, so this
 * order is what makes a circle's index equal its ion's index.
 */
#include "simulation/scene/crystal.h"

#include "simulation/scene/c_solido.h"
#include "simulation/scene/scene_view.h"

namespace velmora::simulation {

namespace {

void PlaceLayer(SceneView& v, CSolido& layer, std::int16_t firstIon) {
    const SharedKinetics& k = v.Sim.K;
    const ModelState& m = v.Sim.S;
    layer.Crea_Boles(v, k.IonCount);
    VibracioParams p;
    p.Dian = m.AnionDiameter;
    p.Diap = m.CationDiameter;
    // The cells number PerSide * PerSide, which must match the IonCount circles just appended.
    p.Cells = {m.CationOffsetX, m.CationOffsetY, firstIon, k.PerSide, 1, k.PerSide};
    p.cf = v.View.AnionFillRGB;
    p.cc = v.View.IonBorderRGB;
    p.df = v.View.CationFillRGB;
    p.dc = v.View.IonBorderRGB;
    layer.Vibracio_Boles(v, p);
}

} // namespace

void PlaceCrystal(SceneView& v, CSolido& upper, CSolido& base) {
    const SharedKinetics& k = v.Sim.K;
    ModelState& m = v.Sim.S;

    upper.XB = m.CrystalX;
    // Y grows downwards, so subtracting raises the layer.
    upper.YB = m.CrystalY - k.Diameter * k.SpacingFactor;
    upper.ZB = m.CrystalZ;
    m.UpperAnchor = static_cast<const LatticeAnchor&>(upper);
    PlaceLayer(v, upper, 0);

    base.XB = m.CrystalX;
    base.YB = m.CrystalY;
    base.ZB = m.CrystalZ;
    PlaceLayer(v, base, k.IonCount);
}

} // namespace velmora::simulation
