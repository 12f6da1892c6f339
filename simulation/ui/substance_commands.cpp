/*
 * Turns the menu commands for the salt, the ions per side and the ion size into model settings,
 * then rebuilds the scene from them. Each handler picks its values and ends, directly or through a
 * helper, in RebuildScene, so a choice that changes no value still gives a fresh crystal. Lattice
 * settings live in the shared tables K, while the salt and its ion diameters belong to the window.
 * The ratio commands multiply base diameters that only the salt commands set here, so a salt has
 * to be chosen first.
 */
#include "simulation/ui/substance_commands.h"

#include "simulation/chemistry/ion_sizes.h"
#include "simulation/chemistry/salt_table.h"
#include "simulation/chemistry/temperature.h"
#include "simulation/kinetics/ion_motion.h"
#include "simulation/ui/run_charts.h"
#include "simulation/ui/scene_commands.h"
#include "simulation/ui/solubilitat.h"
#include "toolkit/number_text.h"

#include <cmath>
#include <cstdint>

namespace velmora::simulation {

namespace {

constexpr std::int16_t MinPerSide = 7;
constexpr std::int16_t MaxPerSide = 15;

// Callers write their new sizes and counts before this call, since the crystal is built from them
// here.
void RebuildScene(Solubilitat& w) {
    ClearScene(w);
    // The rebuild clears the marking flags; their check marks go with them.
    for (toolkit::MenuItem* mark : {&w.AccionsMarcarUna, &w.AccionsMarcarS, &w.AccionsMarcarL}) {
        mark->SetChecked(false);
    }
    BuildCrystal(w);
    LaunchIons(w.Sim);
    UpdateCapacity(w.Sim);
    w.tmrRellotge.SetEnabled(false);
    // Comes after UpdateCapacity, as in the thermometer's handler, so that the charts follow the
    // new salt's capacity.
    FollowSolubility(w);
}

/// Chooses the salt and sizes its ions from the table's radii, in double precision.
void ChooseSalt(Solubilitat& w, toolkit::MenuItem& entry, const Salt& salt) {
    w.mnuEines.SetEnabled(false);
    w.mnuSolid.SetEnabled(false);
    w.mnuAccions.SetEnabled(true);
    for (toolkit::MenuItem* item : {&w.SolidKCl, &w.SolidKBr, &w.SolidKI}) {
        item->SetChecked(item == &entry);
    }
    w.SaltType = static_cast<std::int16_t>(salt.Kind);
    w.SaltName = salt.Name;
    // A radius of 2 gives exactly BaseDiameter; with BaseDiameter 200, a radius of 1.5 gives 150.
    const float base = w.K.BaseDiameter;
    w.AnionBaseDiameter = static_cast<float>(base * salt.AnionRadius / 2);
    w.AnionDiameter = w.AnionBaseDiameter;
    w.CationBaseDiameter = static_cast<float>(base * salt.CationRadius / 2);
    w.CationDiameter = w.CationBaseDiameter;
    SetIonDiameters(w.Sim);
    RebuildScene(w);
}

// Keeps SceneIonCount the square of PerSide: 7 a side gives 49, 15 gives 225. The check mark shows
// which command ran last, not the size reached.
void SetPerSide(Solubilitat& w, std::int16_t perSide, toolkit::MenuItem& checked) {
    SharedKinetics& k = w.K;
    k.PerSide = perSide;
    k.SceneIonCount = static_cast<std::int16_t>(perSide * perSide);
    for (toolkit::MenuItem* item : {&w.EinesPCPre, &w.EinesPCA, &w.EinesPCD}) {
        item->SetChecked(item == &checked);
    }
    RebuildScene(w);
}

// Works from the base diameters, so ratios do not accumulate: with a base of 100, choosing 1.5 and
// then 2 gives 150 and then 200, not 300.
void SetDiameterRatio(Solubilitat& w, float ratio, toolkit::MenuItem& entry) {
    w.K.DiameterScale = ratio;
    w.AnionDiameter = w.AnionBaseDiameter * ratio;
    w.CationDiameter = ratio * w.CationBaseDiameter;
    SetIonDiameters(w.Sim);
    for (toolkit::MenuItem* item : {&w.EinesDiamPre, &w.EinesDiam15, &w.EinesDiam2}) {
        item->SetChecked(item == &entry);
    }
    RebuildScene(w);
}

void HideCrystal(Solubilitat& w) {
    const int circles = 2 * w.K.IonCount;
    // The circle array may be shorter than the crystal or have gaps, hence both the bound and the
    // Exists test.
    for (int i = 0; i < circles && i <= w.Cercle.UBound(); ++i) {
        if (w.Cercle.Exists(i)) {
            w.Cercle[i].SetVisible(false);
        }
    }
}

/// Diameter and the two drawn sizes times `factor`; the cation shifts stay.
void ScaleSizes(Solubilitat& w, double factor) {
    w.K.Diameter = static_cast<float>(w.K.Diameter * factor);
    w.AnionDiameter = static_cast<float>(w.AnionDiameter * factor);
    w.CationDiameter = static_cast<float>(w.CationDiameter * factor);
}

} // namespace

void SolidKCl_Click(Solubilitat& w) {
    ChooseSalt(w, w.SolidKCl, SaltOf(SaltKind::KCl));
}
void SolidKBr_Click(Solubilitat& w) {
    ChooseSalt(w, w.SolidKBr, SaltOf(SaltKind::KBr));
}
void SolidKI_Click(Solubilitat& w) {
    ChooseSalt(w, w.SolidKI, SaltOf(SaltKind::KI));
}

void EinesPCPre_Click(Solubilitat& w) {
    // A BudgetCount of 170 has the root 13.04, so PerSide becomes 13 and the scene count 169.
    const auto perSide = toolkit::ToInt16(std::sqrt(static_cast<double>(w.K.BudgetCount)));
    w.EinesPCA.SetEnabled(true);
    w.EinesPCD.SetEnabled(true);
    SetPerSide(w, perSide, w.EinesPCPre);
}

void EinesPCA_Click(Solubilitat& w) {
    std::int16_t perSide = w.K.PerSide;
    if (perSide < MaxPerSide) {
        perSide = static_cast<std::int16_t>(perSide + 2);
        w.EinesPCD.SetEnabled(true);
    }
    // Tested after the step, so going from 13 to 15 disables the entry at once.
    if (perSide == MaxPerSide) {
        w.EinesPCA.SetEnabled(false);
    }
    SetPerSide(w, perSide, w.EinesPCA);
}

void EinesPCD_Click(Solubilitat& w) {
    std::int16_t perSide = w.K.PerSide;
    if (perSide > MinPerSide) {
        perSide = static_cast<std::int16_t>(perSide - 2);
        w.EinesPCA.SetEnabled(true);
    }
    if (perSide == MinPerSide) {
        w.EinesPCD.SetEnabled(false);
    }
    SetPerSide(w, perSide, w.EinesPCD);
}

void EinesDiamPre_Click(Solubilitat& w) {
    SetDiameterRatio(w, 1, w.EinesDiamPre);
}
void EinesDiam15_Click(Solubilitat& w) {
    SetDiameterRatio(w, 1.5f, w.EinesDiam15);
}
void EinesDiam2_Click(Solubilitat& w) {
    SetDiameterRatio(w, 2, w.EinesDiam2);
}

void EinesDiamAfAu_Click(Solubilitat& w) {
    HideCrystal(w);
    // The limit is tested before scaling, so the last step may pass it: with BaseDiameter 100, a
    // Diameter of 200.5 is below 201 and grows to about 202.5, after which further steps change
    // nothing.
    if (static_cast<float>(2.01 * w.K.BaseDiameter) > w.K.Diameter) {
        ScaleSizes(w, 1.01);
    }
    RebuildScene(w);
}

void EinesDiamAfDi_Click(Solubilitat& w) {
    HideCrystal(w);
    if (static_cast<float>(0.98 * w.K.BaseDiameter) < w.K.Diameter) {
        ScaleSizes(w, 0.99);
    }
    RebuildScene(w);
}

} // namespace velmora::simulation
