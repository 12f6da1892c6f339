#include "simulation/ui/solubilitat.h"

#include "simulation/chemistry/salt_table.h"
#include "simulation/ui/commands.h"
#include "simulation/ui/main_window_load.h"
#include "simulation/ui/run_charts.h"
#include "simulation/ui/thermometer.h"

#include <initializer_list>
#include <string>

namespace velmora::simulation {

using toolkit::Alignment;
using toolkit::Button;
using toolkit::FontSpec;
using toolkit::Frame;
using toolkit::Label;
using toolkit::PictureBox;
using toolkit::Rgb;
using toolkit::ScrollBar;
using toolkit::Shape;
using toolkit::ShapeKind;
using toolkit::TextBox;
using toolkit::Timer;

namespace {

constexpr const char* SansSerif = "MS Sans Serif";

FontSpec MakeFont(const char* name, float size, bool bold = false, bool italic = false) {
    return FontSpec{name, size, bold, italic};
}

/// An auto-size label measures itself once its font and caption are in place.
void MakeAutoSize(Label& label, const FontSpec& font, const std::string& caption) {
    label.SetFont(font);
    label.SetCaption(caption);
    label.SetAutoSize(true);
}

/// A row of the solubility panel is captioned with the salt's name as the salt menu writes it.
std::string PanelRowCaption(SaltKind kind) {
    return std::string(SaltOf(kind).MenuCaption) + ":";
}

void MakeOpaqueShape(Shape& shape, ShapeKind kind, toolkit::Colour back) {
    shape.SetType(kind);
    shape.SetBackStyle(1);
    shape.SetBackColor(back);
}

/// The scene: the picture box, its two solution-type captions, the design-time ion circle (the
/// template every loaded circle copies), the front-edge marker and the colour holder.
void DesignScene(Solubilitat& w) {
    w.Caja.SetBorderStyle(0);
    w.Caja.SetBackColor(Rgb(192, 255, 255));
    w.Caja.Move(1080, 480, 6015, 6015);

    for (Label* ds : {&w.lblDS1, &w.lblDS2}) {
        ds->SetForeColor(Rgb(0, 0, 192));
        MakeAutoSize(*ds, MakeFont(SansSerif, 9.75f, true), "Tipus de dissolució");
    }

    Shape& circle = w.Cercle[0];
    MakeOpaqueShape(circle, ShapeKind::Circle, Rgb(0, 0, 255));
    circle.SetBorderColor(Rgb(0, 0, 255));
    circle.SetFillColor(Rgb(0, 0, 64));

    MakeOpaqueShape(w.shpCara, ShapeKind::Rectangle, w.shpCara.BackColor());
    w.shpCara.Move(840, 600, 375, 2415);

    MakeOpaqueShape(w.CercleAux, ShapeKind::Circle, Rgb(0, 0, 255));
    w.CercleAux.SetBorderColor(Rgb(255, 255, 0));
    w.CercleAux.SetBorderWidth(4);
    w.CercleAux.SetFillColor(Rgb(0, 0, 64));
    w.CercleAux.Move(600, 7440, 255, 255);
    w.CercleAux.SetVisible(false);
}

/// The solubility panel: the frame, its column and row captions and its six boxes, all in the
/// frame's font. The layout moves the frame; the boxes keep these places inside it.
void DesignSolubilityPanel(Solubilitat& w) {
    const FontSpec panelFont = MakeFont(SansSerif, 9.75f);
    w.frSolubilitat.SetCaption("Solubilitat:");
    w.frSolubilitat.SetFont(panelFont);
    struct PanelLabel {
        Label& Control;
        std::string Caption;
        float Left, Top, Width, Height;
        Alignment Align;
    };
    const PanelLabel labels[] = {
        {w.lblg, "g per litre d'aigua", 2040, 240, 1170, 600, Alignment::Center},
        {w.lblmol, "mol per litre d'aigua", 3360, 240, 1170, 600, Alignment::Center},
        {w.lblA, PanelRowCaption(SaltKind::KCl), 240, 840, 1905, 360, Alignment::Left},
        {w.lblB, PanelRowCaption(SaltKind::KBr), 240, 1320, 1860, 360, Alignment::Left},
        {w.lblC, PanelRowCaption(SaltKind::KI), 240, 1800, 1860, 360, Alignment::Left},
    };
    for (const PanelLabel& p : labels) {
        p.Control.SetFont(panelFont);
        p.Control.SetCaption(p.Caption);
        p.Control.SetTextAlign(p.Align);
        p.Control.Move(p.Left, p.Top, p.Width, p.Height);
    }
    struct PanelBox {
        TextBox& Control;
        float Left, Top, Width;
    };
    const PanelBox boxes[] = {
        {w.txtAg, 2040, 840, 1215},   {w.txtBg, 2040, 1320, 1215},   {w.txtCg, 2040, 1800, 1215},
        {w.txtAmol, 3360, 840, 1095}, {w.txtBmol, 3360, 1320, 1095}, {w.txtCmol, 3360, 1800, 1095},
    };
    for (const PanelBox& p : boxes) {
        p.Control.SetFont(panelFont);
        p.Control.SetTextAlign(Alignment::Right);
        p.Control.Move(p.Left, p.Top, p.Width, 375);
    }
}

/// The thermometer: the scroll bar's design range, the tube, the liquid column, the bulb, the
/// reading and the captions of the scale's two ends.
void DesignThermometer(Solubilitat& w) {
    // No change handler is attached yet, so the design range is set without side effects.
    w.VScrollTemp.SetMax(100);
    w.VScrollTemp.SetMin(10);
    w.VScrollTemp.SetValue(100);
    w.VScrollTemp.SetLargeChange(10);

    MakeOpaqueShape(w.shpTermo2, ShapeKind::Rectangle, Rgb(192, 255, 255));
    MakeOpaqueShape(w.shpTermo1, ShapeKind::Rectangle, Rgb(255, 128, 128));
    MakeOpaqueShape(w.shpTermo0, ShapeKind::Oval, Rgb(255, 128, 128));

    w.lblTermo.SetForeColor(Rgb(0, 0, 255));
    MakeAutoSize(w.lblTermo, w.lblTermo.Font(), "Termo");

    struct End {
        Label& Control;
        const char* Caption;
        toolkit::Colour Fore;
    };
    for (const End& e : {End{w.lblTempMax, "Temperatura màxima", Rgb(255, 0, 0)},
                         End{w.lblTempMin, "Temperatura mínima", Rgb(0, 0, 255)}}) {
        e.Control.SetCaption(e.Caption);
        e.Control.SetBackColor(Rgb(255, 255, 192));
        e.Control.SetForeColor(e.Fore);
        e.Control.SetFont(MakeFont(SansSerif, 8.25f, true));
    }
}

/// The ionic radii's heading and its four labels; the layout writes their values.
void DesignRadii(Solubilitat& w) {
    w.lblRadionic.SetForeColor(Rgb(0, 0, 255));
    MakeAutoSize(w.lblRadionic, MakeFont(SansSerif, 9.75f), "Radis iònics (Å):");
    struct Radius {
        Label& Control;
        const char* Caption;
    };
    for (const Radius& r : {Radius{w.lblCl, "rCl"}, Radius{w.lblBr, "rBr"}, Radius{w.lblI, "rI"},
                            Radius{w.lblK, "rK"}}) {
        r.Control.SetForeColor(Rgb(0, 0, 255));
        MakeAutoSize(r.Control, MakeFont(SansSerif, 9.75f), r.Caption);
    }
}

/// The explanatory text's label; the load step writes the text.
void DesignPropertiesLabel(Solubilitat& w) {
    w.lblPropietats.SetCaption("Propietats");
    w.lblPropietats.SetForeColor(Rgb(0, 0, 192));
    w.lblPropietats.SetFont(MakeFont("Arial", 12, true, true));
}

/// The chronometer panel: its motto, the close button, the three digit boxes (minutes, seconds,
/// hundredths), their caption and the start button, at their places inside the panel.
void DesignChronometer(Solubilitat& w) {
    const toolkit::Colour panelBack = Rgb(255, 255, 192);
    w.picCrono.SetBackColor(panelBack);
    w.lblTempus.Move(480, 0, 900, 225);
    w.lblTempus.SetBackColor(panelBack);
    MakeAutoSize(w.lblTempus, MakeFont("Monotype Corsiva", 9.75f, false, true), "Tempus fugit");
    w.cmdTancarCrono.Move(2280, 0, 735, 255);
    w.cmdTancarCrono.SetCaption("Tancar");
    w.cmdTancarCrono.SetBackColor(Rgb(224, 224, 224));
    const float boxLeft[] = {240, 960, 1680};
    int box = 0;
    for (Label* digits : {&w.lblMinuts, &w.lblSegons, &w.lblCent}) {
        digits->Move(boxLeft[box++], 480, 570, 555);
        digits->SetBackColor(Rgb(128, 255, 128));
        digits->SetBorderStyle(1);
        digits->SetTextAlign(Alignment::Right);
        digits->SetFont(MakeFont(SansSerif, 18));
    }
    w.lblMinSeg.Move(240, 1080, 1275, 195);
    w.lblMinSeg.SetBackColor(panelBack);
    MakeAutoSize(w.lblMinSeg, w.lblMinSeg.Font(), " Minuts     Segons");
    w.cmdIniciCrono.Move(2400, 960, 375, 375);
}

/// The chronometer's clock ticks every 100 ms once started; the simulation clock gets its
/// interval at load.
void DesignTimers(Solubilitat& w) {
    w.Crono.SetInterval(100);
    w.Crono.SetEnabled(false);
}

/// The entries whose check mark the program uses show a check box; every other entry is a
/// plain command.
void MakeCheckable(std::initializer_list<toolkit::MenuItem*> items) {
    for (toolkit::MenuItem* item : items) {
        item->SetCheckable(true);
    }
}

/// "Marcar/Desmarcar partícules": the three marking modes carry check marks.
void DesignActionsMenu(Solubilitat& w) {
    MakeCheckable({&w.AccionsMarcarUna, &w.AccionsMarcarS, &w.AccionsMarcarL});
}

/// The particle-count and diameter-ratio choices carry check marks, the default ones checked;
/// the two fine-tuning steps have Ctrl shortcuts.
void DesignToolsMenu(Solubilitat& w) {
    MakeCheckable(
        {&w.EinesPCPre, &w.EinesPCA, &w.EinesPCD, &w.EinesDiamPre, &w.EinesDiam15, &w.EinesDiam2});
    w.EinesPCPre.SetChecked(true);
    w.EinesDiamPre.SetChecked(true);
    w.EinesDiamAfAu.SetShortcut(toolkit::Shortcut::Ctrl('A'));
    w.EinesDiamAfDi.SetShortcut(toolkit::Shortcut::Ctrl('D'));
}

/// The commands a teacher uses most in front of a class have a key of their own: reset,
/// water, freeze, help and leaving. None collides with another; Ctrl+A and Ctrl+D belong to
/// the diameter's fine tuning.
void DesignCommandKeys(Solubilitat& w) {
    using toolkit::Shortcut;
    w.ArxiuSortir.SetShortcut(Shortcut::Ctrl('Q'));
    w.AccionsInici.SetShortcut(Shortcut::Ctrl('R'));
    w.AccionsLiquid.SetShortcut(Shortcut::Ctrl('L'));
    w.AccionsCongelar.SetShortcut(Shortcut::Function(5));
    w.mnuAjuda.SetShortcut(Shortcut::Function(1));
}

/// The chosen salt carries a check mark.
void DesignSaltMenu(Solubilitat& w) {
    MakeCheckable({&w.SolidKCl, &w.SolidKBr, &w.SolidKI});
}

/// What a screen reader says for the controls that show no text of their own, or whose text
/// alone does not say what it measures: the scene, the solubility boxes, the chronometer's
/// close button and the thermometer. The thermometer names itself again as it moves, the
/// chronometer's panel as it shows and counts.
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
    NameThermometer(w.VScrollTemp, w.lblTermo);
}

} // namespace

Solubilitat::Solubilitat(toolkit::Services& services, SharedKinetics& kinetics)
    : Form(services, "Solubilitat"), K(kinetics),
      // The scene and what it holds, back to front.
      Caja(Add<PictureBox>("Caja")), lblDS1(Add<Label>("lblDS1", &Caja)),
      lblDS2(Add<Label>("lblDS2", &Caja)), Cercle(*this, "Cercle", &Caja),
      shpCara(Add<Shape>("shpCara", &Caja)),
      // Outside the scene, the colour holder.
      CercleAux(Add<Shape>("CercleAux")),
      // The solubility panel.
      frSolubilitat(Add<Frame>("frSolubilitat")), lblg(Add<Label>("lblg", &frSolubilitat)),
      lblmol(Add<Label>("lblmol", &frSolubilitat)), lblA(Add<Label>("lblA", &frSolubilitat)),
      lblB(Add<Label>("lblB", &frSolubilitat)), lblC(Add<Label>("lblC", &frSolubilitat)),
      txtAg(Add<TextBox>("txtAg", &frSolubilitat)), txtBg(Add<TextBox>("txtBg", &frSolubilitat)),
      txtCg(Add<TextBox>("txtCg", &frSolubilitat)),
      txtAmol(Add<TextBox>("txtAmol", &frSolubilitat)),
      txtBmol(Add<TextBox>("txtBmol", &frSolubilitat)),
      txtCmol(Add<TextBox>("txtCmol", &frSolubilitat)),
      // The count boxes.
      txtNombreP(Add<TextBox>("txtNombreP")), txtNombreSNeg(Add<TextBox>("txtNombreSNeg")),
      txtNombreSPos(Add<TextBox>("txtNombreSPos")), txtNombreLNeg(Add<TextBox>("txtNombreLNeg")),
      txtNombreLPos(Add<TextBox>("txtNombreLPos")),
      // The thermometer.
      VScrollTemp(Add<ScrollBar>("VScrollTemp")), shpTermo2(Add<Shape>("shpTermo2")),
      shpTermo1(Add<Shape>("shpTermo1")), shpTermo0(Add<Shape>("shpTermo0")),
      lblTermo(Add<Label>("lblTermo")), lblTempMax(Add<Label>("lblTempMax")),
      lblTempMin(Add<Label>("lblTempMin")),
      // The ionic radii and the explanatory text.
      lblRadionic(Add<Label>("lblRadionic")), lblCl(Add<Label>("lblCl")),
      lblBr(Add<Label>("lblBr")), lblI(Add<Label>("lblI")), lblK(Add<Label>("lblK")),
      lblPropietats(Add<Label>("lblPropietats")),
      // The chronometer panel.
      picCrono(Add<PictureBox>("picCrono")), lblTempus(Add<Label>("lblTempus", &picCrono)),
      cmdTancarCrono(Add<Button>("cmdTancarCrono", &picCrono)),
      lblMinuts(Add<Label>("lblMinuts", &picCrono)), lblSegons(Add<Label>("lblSegons", &picCrono)),
      lblCent(Add<Label>("lblCent", &picCrono)), lblMinSeg(Add<Label>("lblMinSeg", &picCrono)),
      cmdIniciCrono(Add<Button>("cmdIniciCrono", &picCrono)),
      // The two clocks.
      tmrRellotge(Add<Timer>("tmrRellotge")), Crono(Add<Timer>("Crono")),
      // The menu bar, each menu with its entries in display order.
      mnuArxiu(AddMenu("mnuArxiu", "&Arxiu")),
      ArxiuText(mnuArxiu.Add("ArxiuText", "Document de text")),
      ArxiuExemple(mnuArxiu.Add("ArxiuExemple", "Elaboració d'informe (Word)")),
      ArxiuInformExem(ArxiuExemple.Add("ArxiuInformExem", "Exemple")),
      ArxiuInformFitxa(ArxiuExemple.Add("ArxiuInformFitxa", "Fitxa per emplenar")),
      ArxiuExportar(mnuArxiu.Add("ArxiuExportar", "Exportar dades (CSV)")),
      ArxiuSortir(mnuArxiu.Add("ArxiuSortir", "Sortir")),
      mnuAccions(AddMenu("mnuAccions", "A&ccions")),
      AccionsInici(mnuAccions.Add("AccionsInici", "Tornar a situació inicial")),
      AccionsLiquid(mnuAccions.Add("AccionsLiquid", "Afegir l'aigua")),
      AccionsCongelar(mnuAccions.Add("AccionsCongelar", "Congelar imatge")),
      AccionsMarcar(mnuAccions.Add("AccionsMarcar", "Marcar/Desmarcar partícules")),
      AccionsMarcarUna(AccionsMarcar.Add("AccionsMarcarUna", "D'una en una")),
      AccionsMarcarS(AccionsMarcar.Add("AccionsMarcarS", "Totes les del Sòlid")),
      AccionsMarcarL(AccionsMarcar.Add("AccionsMarcarL", "Totes les de la dissolució")),
      AccionsMarcarTotesPre(
          AccionsMarcar.Add("AccionsMarcarTotesPre", "Totes a color predeterminat")),
      mnuEines(AddMenu("mnuEines", "&Eines")),
      EinesPCostat(mnuEines.Add("EinesPCostat", "Partícules de costat")),
      EinesPCPre(EinesPCostat.Add("EinesPCPre", "Predeterminat")),
      EinesPCA(EinesPCostat.Add("EinesPCA", "Augmentar")),
      EinesPCD(EinesPCostat.Add("EinesPCD", "Disminuir")),
      EinesDiam(mnuEines.Add("EinesDiam", "Diàmetre")),
      EinesDiamPre(EinesDiam.Add("EinesDiamPre", "Predeerminat")),
      EinesDiam15(EinesDiam.Add("EinesDiam15", "1,5:1")),
      EinesDiam2(EinesDiam.Add("EinesDiam2", "2:1")),
      EinesDiamAf(EinesDiam.Add("EinesDiamAf", "Afinar")),
      EinesDiamAfAu(EinesDiamAf.Add("EinesDiamAfAu", "(+)")),
      EinesDiamAfDi(EinesDiamAf.Add("EinesDiamAfDi", "(-)")),
      EinesCrono(mnuEines.Add("EinesCrono", "Cronòmetre")), mnuSolid(AddMenu("mnuSolid", "&Sòlid")),
      SolidKCl(mnuSolid.Add("SolidKCl", SaltOf(SaltKind::KCl).MenuCaption)),
      SolidKBr(mnuSolid.Add("SolidKBr", SaltOf(SaltKind::KBr).MenuCaption)),
      SolidKI(mnuSolid.Add("SolidKI", SaltOf(SaltKind::KI).MenuCaption)),
      mnuFinestra(AddMenu("mnuFinestra", "&Finestra")),
      FinPre(mnuFinestra.Add("FinPre", "Presentació")),
      FinTeo(mnuFinestra.Add("FinTeo", "Introducció teòrica")),
      FinProp(mnuFinestra.Add("FinProp", "Propostes de treball")),
      FinGuia(mnuFinestra.Add("FinGuia", "Guia didàctica")),
      FinGrafica(mnuFinestra.Add("FinGrafica", "Gràfica de solubilitat")),
      FinEvolucio(mnuFinestra.Add("FinEvolucio", "Evolució dels ions")),
      mnuAjuda(AddMenu("mnuAjuda", "A&juda")) {
    SetCaption("Equilibri en dissolucions saturades");
    SetForeColor(Rgb(0, 0, 0));
    SetDesignSize(DesignClientWidth, DesignClientHeight);

    DesignScene(*this);
    DesignSolubilityPanel(*this);
    DesignThermometer(*this);
    DesignRadii(*this);
    DesignPropertiesLabel(*this);
    DesignRunCharts(*this);
    DesignChronometer(*this);
    DesignTimers(*this);
    DesignActionsMenu(*this);
    DesignToolsMenu(*this);
    DesignSaltMenu(*this);
    DesignCommandKeys(*this);
    NameControls(*this);
    Load = [this] { Solubilitat_Load(*this); };
    WireCommands(*this);
}

} // namespace velmora::simulation
