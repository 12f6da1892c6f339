#include "simulation/scene/scene_setup.h"

#include "simulation/chemistry/temperature.h"
#include "simulation/ui/solubilitat.h"
#include "toolkit/number_text.h"

#include <algorithm>
#include <cmath>

namespace velmora::simulation {

namespace {

using toolkit::RgbTriplet;

constexpr RgbTriplet WaterSurfaceColour{170, 255, 185};
constexpr RgbTriplet WaterColour{225, 255, 200};

/// The five boxes that the clock writes its counts into.
void ShowCountBoxes(Solubilitat& w, bool visible) {
    for (toolkit::TextBox* box :
         {&w.txtNombreP, &w.txtNombreSNeg, &w.txtNombreSPos, &w.txtNombreLNeg, &w.txtNombreLPos}) {
        box->SetVisible(visible);
    }
}

void DrawBox(Solubilitat& w, const CCubo& box, float lx, float ly, float ix, float iy,
             const RgbTriplet& r1, const RgbTriplet& r2, const RgbTriplet& r3, const RgbTriplet& r4,
             const RgbTriplet& r5, const RgbTriplet& r6) {
    const SharedKinetics& k = w.K;
    box.Cubo(w, w.Caja, lx, ly, ix, iy, k.DepthX, k.DepthY, 2, 1, r1.Red, r1.Green, r1.Blue, r2.Red,
             r2.Green, r2.Blue, r3.Red, r3.Green, r3.Blue, r4.Red, r4.Green, r4.Blue, r5.Red,
             r5.Green, r5.Blue, r6.Red, r6.Green, r6.Blue);
}

} // namespace

void DrawVessel(Solubilitat& w) {
    SharedKinetics& k = w.K;
    w.Caja.SetVisible(false);

    k.DepthRatio = k.DiameterScale / 10 + 0.05f;
    k.BoxWidth = k.PerSide * 0.9f * k.SpacingFactor * k.Diameter * 1.9f;
    k.BoxDepth = k.BoxWidth;
    k.DepthX = k.BoxWidth * k.DepthRatio;
    k.DepthY = k.BoxWidth * k.DepthRatio;
    k.DepthLength = std::sqrt(k.DepthY * k.DepthY + k.DepthX * k.DepthX);
    k.DepthAngle = std::atan(k.DepthY / k.DepthX);

    w.SceneWidth = k.DepthX + k.BoxWidth + 40 * k.WallThickness;
    const float minimumWidth = 3200 * k.ScaleFactor;
    if (minimumWidth > w.SceneWidth) {
        w.SceneWidth = minimumWidth;
    }
    // Centred in the room left of the thermometer, but never beyond the window's left edge,
    // where part of the vessel would be cut off.
    const float left = (w.VScrollTemp.Left() - 60 * k.WallThickness - w.SceneWidth) / 2;
    w.Caja.SetLeft(std::max(left, 0.0f));

    w.VesselTop = 0.02f * k.SceneHeight;
    k.BoxHeight = 0.69f * k.SceneHeight - 40 * k.WallThickness - k.DepthY;
    w.AirGap = 0.21f * k.SceneHeight;

    // Cleared before it is resized, so the old drawing is never replayed onto the new size.
    w.Caja.Cls();
    w.Caja.SetWidth(w.SceneWidth);
    w.Caja.SetHeight(k.SceneHeight);

    w.CrystalX = 20 * k.WallThickness + k.BoxWidth / 4;
    w.CrystalY = k.DepthY + w.VesselTop + w.AirGap + k.BoxHeight - k.Diameter * k.SpacingFactor -
                 4 * k.WallThickness;
    w.CrystalZ = k.BoxWidth / 4;

    // Without water the solution part takes the background's colours, so its top edges and
    // faces vanish and the vessel reads as one empty box.
    if (w.WaterAdded != False) {
        w.WaterTopRGB = WaterSurfaceColour;
        w.WaterRGB = WaterColour;
    } else {
        w.WaterTopRGB = w.SceneBackRGB;
        w.WaterRGB = w.SceneBackRGB;
    }

    const float lx = k.BoxWidth + 4 * k.WallThickness;
    const float ix = 16 * k.WallThickness;
    DrawBox(w, w.VesselBox, lx, w.AirGap, ix, w.VesselTop, w.EdgeRGB, w.EdgeRGB, w.SceneBackRGB,
            w.SceneBackRGB, w.WaterRGB, w.SceneBackRGB);
    DrawBox(w, w.WaterBox, lx, k.BoxHeight, ix, w.VesselTop + w.AirGap, w.EdgeRGB, w.WaterTopRGB,
            w.WaterRGB, w.WaterRGB, w.WaterRGB, w.WaterRGB);

    // The solution part's top edges were drawn over the right-hand edges at the junction.
    w.Caja.SetDrawWidth(2);
    const float frontRight = 20 * k.WallThickness + k.BoxWidth;
    w.Caja.Line(frontRight, w.VesselTop + k.DepthY, frontRight,
                w.VesselTop + k.DepthY + w.AirGap + k.BoxHeight, w.EdgeRGB.Value());
    const float backRight = 20 * k.WallThickness + k.BoxWidth + k.DepthX;
    w.Caja.Line(backRight, w.VesselTop, backRight, w.VesselTop + w.AirGap + k.BoxHeight,
                w.EdgeRGB.Value());

    // The solution part's top-left receding edge is drawn after the left-hand edges it meets,
    // and the square ends of its thick pen cover them: the front left edge at the liquid's
    // front corner and the hidden back left edge just above the junction. Each is drawn again
    // over the whole height with its own pen and its own end points, so only the covered
    // pixels change; the hidden one first, which leaves the pen at 2 as before.
    const float junction = w.VesselTop + w.AirGap;
    const float backLeft = ix + k.DepthX;
    w.Caja.SetDrawWidth(1);
    w.Caja.Line(backLeft, junction + k.BoxHeight, backLeft, w.VesselTop, w.EdgeRGB.Value());
    w.Caja.SetDrawWidth(2);
    w.Caja.Line(ix, w.VesselTop + k.DepthY, ix, junction + k.DepthY + k.BoxHeight,
                w.EdgeRGB.Value());

    w.Caja.SetVisible(true);
}

void ClearScene(Solubilitat& w) {
    SharedKinetics& k = w.K;
    w.MarkSingleMode = False;
    w.SolidMarked = False;
    w.SolutionMarked = False;

    k.IonCount = k.SceneIonCount;
    w.TargetCrystalCount = k.IonCount;
    w.Capacity = 0;

    DrawVessel(w);

    w.UpperLattice.reset();
    w.BaseLattice.reset();

    const int top = w.Cercle.UBound();
    for (int i = 1; i <= top; ++i) {
        if (w.Cercle.Exists(i)) {
            w.Cercle.Unload(i);
        }
    }
    w.Cercle[0].SetVisible(false);
}

void RestoreDefaultBorders(Solubilitat& w) {
    const toolkit::Colour border = w.IonBorderRGB.Value();
    for (int i = 0; i < w.K.IonCount; ++i) {
        if (w.Cercle.Exists(i)) {
            w.Cercle[i].SetBorderColor(border);
            w.Cercle[i].SetBorderWidth(1);
        }
    }
    w.AccionsMarcarUna.SetChecked(false);
    w.AccionsMarcarL.SetChecked(false);
    w.AccionsMarcarS.SetChecked(false);
    w.MarkSingleMode = False;
    w.SolutionMarked = False;
    w.SolidMarked = False;
}

void AccionsInici_Click(Solubilitat& w) {
    SharedKinetics& k = w.K;

    // Moving the bar runs its change handler; at the maximum already nothing runs.
    w.VScrollTemp.SetValue(w.VScrollTemp.Max());

    k.SceneIonCount = k.BudgetCount;
    k.PerSide = toolkit::ToInt16(std::sqrt(static_cast<double>(k.SceneIonCount)));

    k.IonCount = k.SceneIonCount;
    w.TargetCrystalCount = k.SceneIonCount;
    w.Capacity = 0;
    w.LayerCount = 1;

    // The counts above are those of the scene about to be built, which may ask for more
    // circles than exist; only existing ones are recoloured.
    if (w.MarkSingleMode != False || w.SolidMarked != False || w.SolutionMarked != False) {
        RestoreDefaultBorders(w);
    }

    k.Diameter = k.BaseDiameter;
    w.WaterAdded = False;
    ClearScene(w);

    w.CrystalAllowed = False;
    w.DissolveRequested = False;

    w.AccionsLiquid.SetEnabled(true);
    w.mnuAccions.SetEnabled(false);
    w.mnuEines.SetEnabled(false);
    w.EinesPCA.SetEnabled(true);
    w.EinesPCD.SetEnabled(true);
    w.EinesPCPre.SetChecked(true);
    w.EinesPCA.SetChecked(false);
    w.EinesPCD.SetChecked(false);
    w.EinesDiamPre.SetChecked(true);
    w.EinesDiam15.SetChecked(false);
    w.EinesDiam2.SetChecked(false);
    w.mnuSolid.SetEnabled(true);
    w.SolidKCl.SetChecked(false);
    w.SolidKBr.SetChecked(false);
    w.SolidKI.SetChecked(false);

    w.tmrRellotge.SetEnabled(false);
    w.lblDS1.SetCaption("");
    w.lblDS2.SetCaption("");
    ShowCountBoxes(w, false);
}

void AccionsLiquid_Click(Solubilitat& w) {
    w.AccionsLiquid.SetEnabled(false);
    w.AccionsCongelar.SetEnabled(true);

    w.tmrRellotge.SetEnabled(true);
    // The clock runs again, so the freeze command must offer to freeze, even when the picture
    // was frozen before the last reset.
    if (w.AccionsCongelar.Caption() == "Descongelar Imatge") {
        w.AccionsCongelar.SetCaption("Congelar Imatge");
    }

    w.mnuEines.SetEnabled(false);
    w.WaterAdded = True;
    DrawVessel(w);

    w.lblDS1.SetCaption(w.SaltName);
    w.lblDS2.SetCaption("Dissolució saturada de");
    ShowCountBoxes(w, true);

    VScrollTemp_Change(w);
}

} // namespace velmora::simulation
