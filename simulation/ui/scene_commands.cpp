#include "simulation/ui/scene_commands.h"

#include "simulation/scene/crystal.h"
#include "simulation/scene/scene_setup.h"
#include "simulation/ui/run_charts.h"
#include "simulation/ui/solubilitat.h"
#include "simulation/ui/thermometer.h"
#include "toolkit/number_text.h"

#include <cmath>
#include <memory>

namespace velmora::simulation {

namespace {

/// The five boxes that the clock writes its counts into.
void ShowCountBoxes(Solubilitat& w, bool visible) {
    for (toolkit::TextBox* box :
         {&w.txtNombreP, &w.txtNombreSNeg, &w.txtNombreSPos, &w.txtNombreLNeg, &w.txtNombreLPos}) {
        box->SetVisible(visible);
    }
}

/// The menus of the phase without salt: a salt may be chosen, the tools and actions wait for
/// it, and the particle-count and diameter entries are back at their defaults.
void ResetMenus(Solubilitat& w) {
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
}

} // namespace

void BuildCrystal(Solubilitat& w) {
    w.UpperLattice = std::make_unique<CSolido>();
    w.BaseLattice = std::make_unique<CSolido>();
    PlaceCrystal(w.Scene, *w.UpperLattice, *w.BaseLattice);

    w.mnuEines.SetEnabled(true);
    w.AccionsCongelar.SetEnabled(false);
}

void ClearScene(Solubilitat& w) {
    SharedKinetics& k = w.K;
    w.MarkSingleMode = False;
    w.SolidMarked = False;
    w.SolutionMarked = False;

    k.IonCount = k.SceneIonCount;
    w.TargetCrystalCount = k.IonCount;
    w.Capacity = 0;

    DrawVessel(w.Scene);

    w.UpperLattice.reset();
    w.BaseLattice.reset();
    ClearCircles(w.Scene);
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

    ResetMenus(w);

    w.tmrRellotge.SetEnabled(false);
    w.lblDS1.SetCaption("");
    w.lblDS2.SetCaption("");
    ShowCountBoxes(w, false);
    ClearRun(w);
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
    DrawVessel(w.Scene);

    w.lblDS1.SetCaption(w.SaltName);
    w.lblDS2.SetCaption("Dissolució saturada de");
    ShowCountBoxes(w, true);
    StartRun(w);

    VScrollTemp_Change(w);
}

} // namespace velmora::simulation
