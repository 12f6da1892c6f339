#include "simulation/startup/main_window_load.h"

#include "simulation/state/shared_kinetics.h"
#include "simulation/ui/layout.h"
#include "simulation/ui/solubilitat.h"

#include <string>

namespace velmora::simulation {

void Solubilitat_Load(Solubilitat& w) {
    SharedKinetics& k = w.K;

    w.Cercle[0].SetVisible(false);

    w.PropertiesText =
        std::string("Quan es dissol un compost iònic, a una temperatura determinada, els") +
        " ions + i - passen a la dissolució fins a arribar a l'equilibri (dissolu" +
        "ció saturada). Quan la temperatura puja, alguns ions passen a la dissolu" +
        "ció i quan baixa, alguns ions tornen de nou a la xarxa cristal·lina";

    w.SetState(toolkit::WindowState::Maximized);
    w.Caja.SetAutoRedraw(true);
    w.lblDS1.SetCaption("");
    w.lblDS2.SetCaption("");

    w.SceneBackRGB = {255, 255, 200};
    w.EdgeRGB = {150, 0, 255};
    w.WaterTopRGB = {170, 255, 185};
    w.WaterRGB = {225, 255, 200};
    w.CationFillRGB = {255, 100, 0};
    w.AnionFillRGB = {0, 190, 255};
    w.IonBorderRGB = {0, 0, 255};

    w.SetBackColor(WindowBackColour);
    k.DiameterScale = 1;
    SetSceneConstants(k);

    PlaceControls(w);
    if (k.ScaledLayout != False) {
        ScaleControls(w);
        // The view fits the designed area to the screen; it grows with the controls so that
        // a scaled layout is not zoomed a second time.
        w.SetDesignSize(w.DesignWidth() * k.ScaleFactor, w.DesignHeight() * k.ScaleFactor);
    }

    k.SpacingFactor = 1;
    w.Caja.SetVisible(true);
    w.lblPropietats.SetCaption(w.PropertiesText);
    w.lblTermo.SetVisible(false);

    w.ThermoTubeHeight = w.shpTermo2.Height();
    w.ThermoTopK = 400;
    w.ThermoBottomK = 250;

    w.tmrRellotge.SetInterval(50);

    // Provisional stand-in for the reset until the scene set-up exists: the clock stays
    // stopped, the count boxes are hidden, and the scene gets its minimum width, its height
    // and the left edge the scene set-up would give it, cleared to the scene's background.
    w.tmrRellotge.SetEnabled(false);
    for (toolkit::TextBox* box :
         {&w.txtNombreP, &w.txtNombreSNeg, &w.txtNombreSPos, &w.txtNombreLNeg, &w.txtNombreLPos}) {
        box->SetVisible(false);
    }
    const float sceneWidth = 3200 * k.ScaleFactor;
    w.Caja.SetLeft((w.VScrollTemp.Left() - 60 * k.WallThickness - sceneWidth) / 2);
    w.Caja.SetWidth(sceneWidth);
    w.Caja.SetHeight(k.SceneHeight);
    w.Caja.Cls();

    w.picCrono.SetVisible(false);
}

} // namespace velmora::simulation
