#include "simulation/ui/main_window_load.h"

#include "simulation/chemistry/temperature.h"
#include "simulation/state/shared_kinetics.h"
#include "simulation/ui/layout.h"
#include "simulation/ui/scene_commands.h"
#include "simulation/ui/solubilitat.h"
#include "simulation/ui/thermometer.h"

#include <string>

namespace velmora::simulation {

using toolkit::WindowState;

namespace {

constexpr const char* ProgramName = "Tarnik";

/// Refuses a second copy: true when another copy already runs, which has then been asked to
/// come forward and this program has been ended. The guard finds the first copy by the window
/// class and the design caption; the caption is changed first so that this window can never be
/// the one found. Without an instance guard every copy counts as the first.
bool AnotherCopyRuns(Solubilitat& w) {
    toolkit::InstanceGuard* guard = w.Env().Instance;
    if (guard == nullptr) {
        return false;
    }
    const std::string caption = w.Caption();
    if (guard->AnotherInstanceRuns(WindowClassName(w) + ":" + caption)) {
        w.SetCaption("Otra instancia");
        guard->AskFirstToComeForward();
        w.EndProgram(0);
        return true;
    }
    // A later copy restores this window if it is minimised; the view raises and activates it.
    guard->OnComeForward([&w] {
        if (w.State() == WindowState::Minimized) {
            w.SetState(WindowState::Maximized);
        }
    });
    return false;
}

/// The explanatory text beside the scene, the maximised window, the scene's persistent image
/// and the colours of the scene, the water and the ions.
void SetColours(Solubilitat& w) {
    w.Cercle[0].SetVisible(false);

    w.PropertiesText =
        std::string("Quan es dissol un compost iònic, a una temperatura determinada, els") +
        " ions + i - passen a la dissolució fins a arribar a l'equilibri (dissolu" +
        "ció saturada). Quan la temperatura puja, alguns ions passen a la dissolu" +
        "ció i quan baixa, alguns ions tornen de nou a la xarxa cristal·lina";

    w.SetState(WindowState::Maximized);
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
}

/// Places the controls and, on a scaled display, scales them with the scene's constants.
void LayOutControls(Solubilitat& w) {
    const SharedKinetics& k = w.K;
    PlaceControls(w);
    if (k.ScaledLayout != False) {
        ScaleControls(w);
        // The view fits the designed area to the screen; it grows with the controls so that
        // a scaled layout is not zoomed a second time.
        w.SetDesignSize(w.DesignWidth() * k.ScaleFactor, w.DesignHeight() * k.ScaleFactor);
    }
}

/// The thermometer's scale from the laid-out tube, then the scroll bar's working range, which
/// leaves it at 20 °C.
void SetThermometer(Solubilitat& w) {
    w.ThermoTubeHeight = w.shpTermo2.Height();
    w.ThermoTopK = 400;
    w.ThermoBottomK = 250;

    // The designed range is 10 to 100, so raising the minimum moves the value to 200 and
    // setting it to the maximum moves it again: the change handler runs for each, last for
    // 1000 (20 °C), and fills the thermometer's reading and the solubility panel.
    w.VScrollTemp.SetMax(1000);
    w.VScrollTemp.SetMin(200);
    w.VScrollTemp.SetValue(w.VScrollTemp.Max());

    w.Temperature = ScrollTemperature(w.VScrollTemp.Value());
    UpdateThermometer(w);
}

} // namespace

std::string WindowClassName(const Solubilitat& window) {
    return std::string(ProgramName) + "." + window.Name();
}

void Solubilitat_Load(Solubilitat& w) {
    SharedKinetics& k = w.K;

    if (AnotherCopyRuns(w)) {
        return;
    }

    SetColours(w);
    k.DiameterScale = 1;
    SetSceneConstants(k);
    LayOutControls(w);

    k.SpacingFactor = 1;
    w.Caja.SetVisible(true);
    w.lblPropietats.SetCaption(w.PropertiesText);
    w.lblTermo.SetVisible(false);

    SetThermometer(w);

    w.tmrRellotge.SetInterval(50);
    // The reset stops the clock until water is added and hides the count boxes.
    AccionsInici_Click(w);

    w.picCrono.SetVisible(false);
}

} // namespace velmora::simulation
