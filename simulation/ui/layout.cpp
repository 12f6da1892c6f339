/*
 * Gives the main window its layout in two passes. PlaceControls writes fixed values for a scale of
 * 1 from a table of rows; ScaleControls then reads the values back from the controls and the
 * shared state and multiplies them by ScaleFactor. The first pass can be repeated with the same
 * result, but the second builds on what it finds: at a factor of 1.5, a second run would leave the
 * controls 2.25 times their size.
 */
#include "simulation/ui/layout.h"

#include "simulation/chemistry/salt_table.h"
#include "simulation/ui/solubilitat.h"
#include "suite/scale_box.h"
#include "toolkit/number_text.h"

#include <optional>
#include <string>

namespace velmora::simulation {

using suite::ScaleBox;
using suite::ScaleBoxAndFont;
using toolkit::Control;
using toolkit::NumberText;

namespace {

/// One control's working place; the fields are written in declaration order.
struct Placement {
    // A reference to the window's own control, so applying a row changes the window directly.
    Control& Target;
    float Left, Top;
    // Left empty, these and the fields below mean that the control keeps the value it has, not
    // that it gets zero.
    std::optional<float> Height, Width, FontSize;
    std::optional<toolkit::Colour> Back;
    std::optional<std::string> Caption;
};

void Apply(const Placement& p) {
    p.Target.SetLeft(p.Left);
    p.Target.SetTop(p.Top);
    if (p.Height) {
        p.Target.SetHeight(*p.Height);
    }
    if (p.Width) {
        p.Target.SetWidth(*p.Width);
    }
    if (p.FontSize) {
        p.Target.SetFontSize(*p.FontSize);
    }
    if (p.Back) {
        p.Target.SetBackColor(*p.Back);
    }
    if (p.Caption) {
        p.Target.SetCaption(*p.Caption);
    }
}

/// An ionic radius in ångström as its label shows it: the number text of the single-precision
/// value.
std::string RadiusText(double radius) {
    return NumberText(static_cast<float>(radius));
}

} // namespace

void PlaceControls(Solubilitat& w) {
    w.SetFontSize(12);
    // Set here at scale 1 because ScaleControls multiplies it in place: 10000 becomes 15000 at a
    // factor of 1.5.
    w.K.SceneHeight = 10000;
    w.Caja.SetTop(200);
    w.Caja.SetBackColor(w.SceneBackRGB.Value());

    const toolkit::Colour sceneBack = w.SceneBackRGB.Value();
    const toolkit::Colour back = WindowBackColour;
    // Each row reads left, top, height, width, font size, background, caption. Height comes before
    // width: lblDS1 is 240 high and 2000 wide. Swapping the two still compiles and gives a wrongly
    // shaped control.
    const Placement rows[] = {
        {w.frSolubilitat, 10560, 50, 2300, 4575, 12, {}, {}},
        {w.lblDS1, 100, 9300, 240, 2000, 12, sceneBack, {}},
        {w.lblDS2, 100, 9000, 240, 2000, 12, sceneBack, {}},
        {w.lblPropietats, 10400, 7730, 3400, 4800, 13, back, {}},
        {w.lblRadionic, 13000, 6200, 650, 1560, 10, back, {}},
        {w.lblCl, 13800, 6500, 650, 1560, 10, back,
         "Cl:  " + RadiusText(SaltOf(SaltKind::KCl).AnionRadius)},
        {w.lblBr, 13800, 6750, 650, 1560, 10, back,
         "Br:  " + RadiusText(SaltOf(SaltKind::KBr).AnionRadius)},
        {w.lblI, 13800, 7000, 650, 1560, 10, back,
         "I  :   " + RadiusText(SaltOf(SaltKind::KI).AnionRadius)},
        {w.lblK, 13800, 7250, 650, 1560, 10, back, "K :  " + RadiusText(PotassiumRadius)},
        {w.lblTempMax, 11000, 2800, 650, 1560, 10, back, {}},
        {w.lblTempMin, 11000, 7000, 650, 1560, 10, back, {}},
        {w.lblTermo, 10700, 5400, {}, {}, 10, {}, {}},
        {w.picCrono, 12100, 4600, 1500, 3000, {}, {}, {}},
        {w.shpTermo2, 10550, 3530, 1600, 80, {}, {}, {}},
        {w.shpTermo1, 10550, 5520, 1600, 80, {}, {}, {}},
        {w.shpTermo0, 10470, 6690, 700, 240, {}, {}, {}},
        {w.txtNombreP, 12640, 2500, 380, 2500, 10, {}, {}},
        {w.txtNombreSNeg, 12850, 2900, 380, 2300, 10, {}, {}},
        {w.txtNombreSPos, 12850, 3300, 380, 2300, 10, {}, {}},
        {w.txtNombreLNeg, 12850, 3700, 380, 2300, 10, {}, {}},
        {w.txtNombreLPos, 12850, 4100, 380, 2300, 10, {}, {}},
        {w.VScrollTemp, 11150, 3400, 3500, 480, {}, {}, {}},
    };
    for (const Placement& p : rows) {
        Apply(p);
    }
}

void ScaleControls(Solubilitat& w) {
    const float s = w.K.ScaleFactor;
    // The window's font is 12 after PlaceControls, so a factor of 1.5 makes it 18.
    w.SetFontSize(w.Font().Size * s);

    w.K.BaseDiameter = w.K.BaseDiameter * s;
    w.K.SceneHeight = w.K.SceneHeight * s;
    w.K.WallThickness = w.K.WallThickness * s;

    // The scene's left edge, width and height follow from the scaled globals later.
    w.Caja.SetTop(w.Caja.Top() * s);

    ScaleBoxAndFont(w.frSolubilitat, s);
    // Some of these, such as lblA and lblmol, have no row in PlaceControls; they are scaled from
    // the values they already hold.
    for (Control* label :
         {&w.lblDS1, &w.lblDS2, &w.lblPropietats, &w.lblRadionic, &w.lblCl, &w.lblBr, &w.lblI,
          &w.lblK, &w.lblA, &w.lblB, &w.lblC, &w.lblg, &w.lblmol, &w.lblTempMax, &w.lblTempMin}) {
        ScaleBoxAndFont(*label, s);
    }

    // The thermometer reading keeps its measured size: only its place and font change.
    w.lblTermo.SetLeft(w.lblTermo.Left() * s);
    w.lblTermo.SetTop(w.lblTermo.Top() * s);
    w.lblTermo.SetFontSize(w.lblTermo.Font().Size * s);

    // The thermometer's shapes take the same factor as the scroll bar and labels beside them, so
    // the parts stay aligned. The load step reads the tube's height from shpTermo2 afterwards.
    for (Control* shape : {&w.shpTermo2, &w.shpTermo1, &w.shpTermo0}) {
        ScaleBox(*shape, s);
    }
    for (Control* box :
         {&w.txtNombreP, &w.txtAg, &w.txtAmol, &w.txtBg, &w.txtBmol, &w.txtCg, &w.txtCmol,
          &w.txtNombreSNeg, &w.txtNombreSPos, &w.txtNombreLNeg, &w.txtNombreLPos}) {
        ScaleBoxAndFont(*box, s);
    }
    ScaleBox(w.VScrollTemp, s);

    // The chronometer panel is hidden at load but opens already scaled.
    ScaleBox(w.picCrono, s);
    for (Control* label : {&w.lblMinuts, &w.lblSegons, &w.lblCent, &w.lblMinSeg, &w.lblTempus}) {
        ScaleBoxAndFont(*label, s);
    }
    ScaleBox(w.cmdIniciCrono, s);
    ScaleBoxAndFont(w.cmdTancarCrono, s);
}

} // namespace velmora::simulation
