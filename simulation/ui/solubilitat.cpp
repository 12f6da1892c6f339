#include "simulation/ui/solubilitat.h"

#include "simulation/ui/commands.h"
#include "simulation/ui/main_window_load.h"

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

void MakeOpaqueShape(Shape& shape, ShapeKind kind, toolkit::Colour back) {
    shape.SetType(kind);
    shape.SetBackStyle(1);
    shape.SetBackColor(back);
}

} // namespace

Solubilitat::Solubilitat(toolkit::Services& services, SharedKinetics& kinetics)
    : Form(services, "Solubilitat"), K(kinetics), Caja(Add<PictureBox>("Caja")),
      lblDS1(Add<Label>("lblDS1", &Caja)), lblDS2(Add<Label>("lblDS2", &Caja)),
      Cercle(*this, "Cercle", &Caja), shpCara(Add<Shape>("shpCara", &Caja)),
      CercleAux(Add<Shape>("CercleAux")), frSolubilitat(Add<Frame>("frSolubilitat")),
      lblg(Add<Label>("lblg", &frSolubilitat)), lblmol(Add<Label>("lblmol", &frSolubilitat)),
      lblA(Add<Label>("lblA", &frSolubilitat)), lblB(Add<Label>("lblB", &frSolubilitat)),
      lblC(Add<Label>("lblC", &frSolubilitat)), txtAg(Add<TextBox>("txtAg", &frSolubilitat)),
      txtBg(Add<TextBox>("txtBg", &frSolubilitat)), txtCg(Add<TextBox>("txtCg", &frSolubilitat)),
      txtAmol(Add<TextBox>("txtAmol", &frSolubilitat)),
      txtBmol(Add<TextBox>("txtBmol", &frSolubilitat)),
      txtCmol(Add<TextBox>("txtCmol", &frSolubilitat)), txtNombreP(Add<TextBox>("txtNombreP")),
      txtNombreSNeg(Add<TextBox>("txtNombreSNeg")), txtNombreSPos(Add<TextBox>("txtNombreSPos")),
      txtNombreLNeg(Add<TextBox>("txtNombreLNeg")), txtNombreLPos(Add<TextBox>("txtNombreLPos")),
      VScrollTemp(Add<ScrollBar>("VScrollTemp")), shpTermo2(Add<Shape>("shpTermo2")),
      shpTermo1(Add<Shape>("shpTermo1")), shpTermo0(Add<Shape>("shpTermo0")),
      lblTermo(Add<Label>("lblTermo")), lblTempMax(Add<Label>("lblTempMax")),
      lblTempMin(Add<Label>("lblTempMin")), lblRadionic(Add<Label>("lblRadionic")),
      lblCl(Add<Label>("lblCl")), lblBr(Add<Label>("lblBr")), lblI(Add<Label>("lblI")),
      lblK(Add<Label>("lblK")), lblPropietats(Add<Label>("lblPropietats")),
      picCrono(Add<PictureBox>("picCrono")), lblTempus(Add<Label>("lblTempus", &picCrono)),
      cmdTancarCrono(Add<Button>("cmdTancarCrono", &picCrono)),
      lblMinuts(Add<Label>("lblMinuts", &picCrono)), lblSegons(Add<Label>("lblSegons", &picCrono)),
      lblCent(Add<Label>("lblCent", &picCrono)), lblMinSeg(Add<Label>("lblMinSeg", &picCrono)),
      cmdIniciCrono(Add<Button>("cmdIniciCrono", &picCrono)),
      tmrRellotge(Add<Timer>("tmrRellotge")), Crono(Add<Timer>("Crono")),
      mnuArxiu(AddMenu("mnuArxiu", "&Arxiu")),
      ArxiuText(mnuArxiu.Add("ArxiuText", "Document de text")),
      ArxiuExemple(mnuArxiu.Add("ArxiuExemple", "Elaboració d'informe (Word)")),
      ArxiuInformExem(ArxiuExemple.Add("ArxiuInformExem", "Exemple")),
      ArxiuInformFitxa(ArxiuExemple.Add("ArxiuInformFitxa", "Fitxa per emplenar")),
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
      SolidKCl(mnuSolid.Add("SolidKCl", "Clorur de potassi")),
      SolidKBr(mnuSolid.Add("SolidKBr", "Bromur de potassi")),
      SolidKI(mnuSolid.Add("SolidKI", "Iodur de potassi")),
      mnuFinestra(AddMenu("mnuFinestra", "&Finestra")),
      FinPre(mnuFinestra.Add("FinPre", "Presentació")),
      FinTeo(mnuFinestra.Add("FinTeo", "Introducció teòrica")),
      FinProp(mnuFinestra.Add("FinProp", "Propostes de treball")),
      FinGuia(mnuFinestra.Add("FinGuia", "Guia didàctica")),
      mnuAjuda(AddMenu("mnuAjuda", "A&juda")) {
    SetCaption("Equilibri en dissolucions saturades");
    SetForeColor(Rgb(0, 0, 0));
    SetDesignSize(DesignClientWidth, DesignClientHeight);

    Caja.SetBorderStyle(0);
    Caja.SetBackColor(Rgb(192, 255, 255));
    Caja.Move(1080, 480, 6015, 6015);

    for (Label* ds : {&lblDS1, &lblDS2}) {
        ds->SetForeColor(Rgb(0, 0, 192));
        MakeAutoSize(*ds, MakeFont(SansSerif, 9.75f, true), "Tipus de dissolució");
    }

    Shape& circle = Cercle[0];
    MakeOpaqueShape(circle, ShapeKind::Circle, Rgb(0, 0, 255));
    circle.SetBorderColor(Rgb(0, 0, 255));
    circle.SetFillColor(Rgb(0, 0, 64));

    MakeOpaqueShape(shpCara, ShapeKind::Rectangle, shpCara.BackColor());
    shpCara.Move(840, 600, 375, 2415);

    MakeOpaqueShape(CercleAux, ShapeKind::Circle, Rgb(0, 0, 255));
    CercleAux.SetBorderColor(Rgb(255, 255, 0));
    CercleAux.SetBorderWidth(4);
    CercleAux.SetFillColor(Rgb(0, 0, 64));
    CercleAux.Move(600, 7440, 255, 255);
    CercleAux.SetVisible(false);

    // The panel's labels and boxes share the frame's font.
    const FontSpec panelFont = MakeFont(SansSerif, 9.75f);
    frSolubilitat.SetCaption("Solubilitat:");
    frSolubilitat.SetFont(panelFont);
    struct PanelLabel {
        Label& Control;
        const char* Caption;
        float Left, Top, Width, Height;
        Alignment Align;
    };
    for (const PanelLabel& p : {
             PanelLabel{lblg, "g per litre d'aigua", 2040, 240, 1170, 600, Alignment::Center},
             PanelLabel{lblmol, "mol per litre d'aigua", 3360, 240, 1170, 600, Alignment::Center},
             PanelLabel{lblA, "Clorur de potassi:", 240, 840, 1905, 360, Alignment::Left},
             PanelLabel{lblB, "Bromur de potassi:", 240, 1320, 1860, 360, Alignment::Left},
             PanelLabel{lblC, "Iodur de potassi:", 240, 1800, 1860, 360, Alignment::Left},
         }) {
        p.Control.SetFont(panelFont);
        p.Control.SetCaption(p.Caption);
        p.Control.SetTextAlign(p.Align);
        p.Control.Move(p.Left, p.Top, p.Width, p.Height);
    }
    struct PanelBox {
        TextBox& Control;
        float Left, Top, Width;
    };
    for (const PanelBox& p : {
             PanelBox{txtAg, 2040, 840, 1215},
             PanelBox{txtBg, 2040, 1320, 1215},
             PanelBox{txtCg, 2040, 1800, 1215},
             PanelBox{txtAmol, 3360, 840, 1095},
             PanelBox{txtBmol, 3360, 1320, 1095},
             PanelBox{txtCmol, 3360, 1800, 1095},
         }) {
        p.Control.SetFont(panelFont);
        p.Control.SetTextAlign(Alignment::Right);
        p.Control.Move(p.Left, p.Top, p.Width, 375);
    }

    // No change handler is attached yet, so the design range is set without side effects.
    VScrollTemp.SetMax(100);
    VScrollTemp.SetMin(10);
    VScrollTemp.SetValue(100);
    VScrollTemp.SetLargeChange(10);

    MakeOpaqueShape(shpTermo2, ShapeKind::Rectangle, Rgb(192, 255, 255));
    MakeOpaqueShape(shpTermo1, ShapeKind::Rectangle, Rgb(255, 128, 128));
    MakeOpaqueShape(shpTermo0, ShapeKind::Oval, Rgb(255, 128, 128));

    lblTermo.SetForeColor(Rgb(0, 0, 255));
    MakeAutoSize(lblTermo, lblTermo.Font(), "Termo");

    lblTempMax.SetCaption("Temperatura màxima");
    lblTempMax.SetBackColor(Rgb(255, 255, 192));
    lblTempMax.SetForeColor(Rgb(255, 0, 0));
    lblTempMax.SetFont(MakeFont(SansSerif, 8.25f, true));
    lblTempMin.SetCaption("Temperatura mínima");
    lblTempMin.SetBackColor(Rgb(255, 255, 192));
    lblTempMin.SetForeColor(Rgb(0, 0, 255));
    lblTempMin.SetFont(MakeFont(SansSerif, 8.25f, true));

    lblRadionic.SetForeColor(Rgb(0, 0, 255));
    MakeAutoSize(lblRadionic, MakeFont(SansSerif, 9.75f), "Radis iònics (Å):");
    struct Radius {
        Label& Control;
        const char* Caption;
    };
    for (const Radius& r :
         {Radius{lblCl, "rCl"}, Radius{lblBr, "rBr"}, Radius{lblI, "rI"}, Radius{lblK, "rK"}}) {
        r.Control.SetForeColor(Rgb(0, 0, 255));
        MakeAutoSize(r.Control, MakeFont(SansSerif, 9.75f), r.Caption);
    }

    lblPropietats.SetCaption("Propietats");
    lblPropietats.SetForeColor(Rgb(0, 0, 192));
    lblPropietats.SetFont(MakeFont("Arial", 12, true, true));

    const toolkit::Colour panelBack = Rgb(255, 255, 192);
    picCrono.SetBackColor(panelBack);
    lblTempus.Move(480, 0, 900, 225);
    lblTempus.SetBackColor(panelBack);
    MakeAutoSize(lblTempus, MakeFont("Monotype Corsiva", 9.75f, false, true), "Tempus fugit");
    cmdTancarCrono.Move(2280, 0, 735, 255);
    cmdTancarCrono.SetCaption("Tancar");
    cmdTancarCrono.SetBackColor(Rgb(224, 224, 224));
    const float boxLeft[] = {240, 960, 1680};
    int box = 0;
    for (Label* digits : {&lblMinuts, &lblSegons, &lblCent}) {
        digits->Move(boxLeft[box++], 480, 570, 555);
        digits->SetBackColor(Rgb(128, 255, 128));
        digits->SetBorderStyle(1);
        digits->SetTextAlign(Alignment::Right);
        digits->SetFont(MakeFont(SansSerif, 18));
    }
    lblMinSeg.Move(240, 1080, 1275, 195);
    lblMinSeg.SetBackColor(panelBack);
    MakeAutoSize(lblMinSeg, lblMinSeg.Font(), " Minuts     Segons");
    cmdIniciCrono.Move(2400, 960, 375, 375);

    Crono.SetInterval(100);
    Crono.SetEnabled(false);

    // The entries whose check mark the program uses show a check box; every other entry is a
    // plain command.
    for (toolkit::MenuItem* item :
         {&AccionsMarcarUna, &AccionsMarcarS, &AccionsMarcarL, &EinesPCPre, &EinesPCA, &EinesPCD,
          &EinesDiamPre, &EinesDiam15, &EinesDiam2, &SolidKCl, &SolidKBr, &SolidKI}) {
        item->SetCheckable(true);
    }
    EinesPCPre.SetChecked(true);
    EinesDiamPre.SetChecked(true);
    EinesDiamAfAu.SetShortcut(toolkit::Shortcut{'A'});
    EinesDiamAfDi.SetShortcut(toolkit::Shortcut{'D'});

    Load = [this] { Solubilitat_Load(*this); };
    WireCommands(*this);
}

} // namespace velmora::simulation
