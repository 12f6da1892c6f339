/*
 * Builds the launcher's menu window, wires its events to handler methods and runs the decorative
 * gas behind it. The constructor creates the controls; the load step then gives the layout its
 * design places, multiplies them when a scaled layout is wanted, and starts the gas from the
 * results, so that order matters. From then on timer ticks move the gas, and the mouse and menu
 * handlers show panels, start the simulation or leave. Starting the simulation stops the timer,
 * and moving the mouse over the canvas starts it again.
 */
#include "launcher/velmora.h"

#include "suite/budget_file.h"
#include "suite/palette.h"
#include "suite/scale_box.h"
#include "toolkit/colour.h"

#include <cassert>
#include <filesystem>
#include <utility>

namespace velmora::launcher {

namespace {

using suite::Blue;
using suite::ScaleBox;
using suite::ScaleBoxAndFont;

constexpr toolkit::Colour WindowBack = suite::StartupBack;
constexpr toolkit::Colour White = toolkit::Rgb(255, 255, 255);
constexpr toolkit::Colour CanvasBack = toolkit::Rgb(175, 255, 210);

/// The caption of the launch failure's message box: the program's own name.
constexpr const char* ProgramTitle = "Velmora3";

void DesignTitle(toolkit::Label& label, const toolkit::FontSpec& font) {
    label.SetForeColor(Blue);
    label.SetBackStyle(0);
    label.SetFont(font);
    label.SetAutoSize(true);
}

// The bars differ only in their place. PlaceTitles gives the same places again on load, so a bar
// that is to move must be changed in both.
void DesignDecor(toolkit::Shape& shape, float left, float top) {
    shape.SetType(toolkit::ShapeKind::Rectangle);
    shape.SetFillStyle(0);
    shape.SetFillColor(Blue);
    shape.SetBorderStyle(0);
    shape.Move(left, top, 80, 2000);
}

// The button starts hidden because it is shown and hidden together with its panel. PlacePanels
// repeats its place on load.
void DesignCloseButton(toolkit::Button& button, float left, float top) {
    button.SetCaption("Tancar");
    button.SetFont({"MS Sans Serif", 9.75f, false, false});
    button.Move(left, top, 1095, 375);
    button.SetVisible(false);
}

/// new value = ScaleFactor x current value, in single precision.
float Scaled(float value, float factor) {
    return factor * value;
}

// Reads each value back and multiplies it in place, so a second call would apply the factor twice.
// With f = 0.8, a panel at left 5550 and 6015 wide ends at left 4440 and 4812 wide.
void ScalePanel(toolkit::PictureBox& panel, float f) {
    panel.SetHeight(Scaled(panel.Height(), f));
    panel.SetWidth(Scaled(panel.Width(), f));
    panel.SetLeft(Scaled(panel.Left(), f));
    panel.SetTop(Scaled(panel.Top(), f));
}

} // namespace

// Members are initialised in the order the header declares them: Gas receives Caja, so Caja must
// stay declared before it. The scale is kept as a reference and read only on load, so the caller's
// object must outlive this window.
Velmora::Velmora(toolkit::Services& services, const LauncherScale& scale, std::string suiteFolder,
                 std::string budgetPath)
    : toolkit::Form(services, "Velmora"), shpDecorA(Add<toolkit::Shape>("shpDecorA")),
      shpDecorB(Add<toolkit::Shape>("shpDecorB")), shpDecorC(Add<toolkit::Shape>("shpDecorC")),
      shpMenu(Add<toolkit::Shape>("shpMenu")), lblSubtitol(Add<toolkit::Label>("lblSubtitol")),
      lblTitol(Add<toolkit::Label>("lblTitol")), lblFi(Add<toolkit::Label>("lblFi")),
      Caja(Add<toolkit::PictureBox>("Caja")), tmrRellotge(Add<toolkit::Timer>("tmrRellotge")),
      picSobre(Add<toolkit::PictureBox>("picSobre")), cmdSobre(Add<toolkit::Button>("cmdSobre")),
      picRecom(Add<toolkit::PictureBox>("picRecom")), cmdRecom(Add<toolkit::Button>("cmdRecom")),
      mnuOpcions(AddMenu("mnuOpcions", "&Opcions")),
      OpcionsMinim(mnuOpcions.Add("OpcionsMinim", "Minimitzar")),
      OpcionsSortir(mnuOpcions.Add("OpcionsSortir", "Sortir")), ModelP(AddMenu("ModelP", "")),
      FinRecom(AddMenu("FinRecom", "Recomanacions d'ús")),
      mnuAutor(AddMenu("mnuAutor", "Sobre aquest treball....")), Gas(*this, Caja, GasVariant::Menu),
      scale_(scale), suiteFolder_(std::move(suiteFolder)), budgetPath_(std::move(budgetPath)) {
    // LaunchSimulation and SetApplicationPointer use these services without a null test of their
    // own.
    assert(services.Desktop != nullptr && services.Messages != nullptr &&
           services.Windows != nullptr);
    SetCaption("Velmora");
    SetControlBox(false);
    SetBackColor(WindowBack);
    SetForeColor(White);
    SetDesignSize(11880, 8130);
    SetPicture(SuiteFile("Aigua.jpg"));

    DesignTitle(lblSubtitol, {"Arial", 32, false, false});
    lblSubtitol.SetPointer(toolkit::MousePointer::Custom);
    lblSubtitol.SetCaption("Equilibri de solubilitat");
    DesignTitle(lblTitol, {"Arial", 18, false, true});
    lblTitol.SetCaption("Model basat en la teoria cineticomolecular");
    DesignTitle(lblFi, {"Arial Black", 21.75f, false, false});
    lblFi.SetCaption("Fi ");

    DesignDecor(shpDecorA, 1600, 2000);
    DesignDecor(shpDecorB, 4600, 4500);
    DesignDecor(shpDecorC, 1600, 7000);
    shpMenu.Move(6000, 400, 8600, 3400);
    shpMenu.SetVisible(false);

    Caja.SetBorderStyle(1);
    Caja.SetPointer(toolkit::MousePointer::Cross);
    Caja.SetAutoRedraw(true);
    Caja.SetBackColor(CanvasBack);

    picSobre.SetBorderStyle(1);
    picSobre.SetVisible(false);
    picRecom.SetBorderStyle(1);
    picRecom.SetVisible(false);
    DesignCloseButton(cmdSobre, 10300, 8520);
    DesignCloseButton(cmdRecom, 6850, 8735);

    tmrRellotge.SetInterval(50);
    tmrRellotge.SetEnabled(true);
    // Leaving from the keyboard; the menu bar itself opens with Alt+O or F10.
    OpcionsSortir.SetShortcut(toolkit::Shortcut::Ctrl('Q'));

    // Each handler captures this, so it is valid only while the window stays at the same address.
    Load = [this] { Form_Load(); };
    QueryUnload = [this](bool& cancel) { Form_QueryUnload(cancel); };
    tmrRellotge.Tick = [this] { tmrRellotge_Timer(); };
    lblSubtitol.Click = [this] { lblSubtitol_Click(); };
    lblSubtitol.MouseMove = [this](int b, int s, float x, float y) {
        lblSubtitol_MouseMove(b, s, x, y);
    };
    lblFi.Click = [this] { lblFi_Click(); };
    lblFi.MouseMove = [this](int b, int s, float x, float y) { lblFi_MouseMove(b, s, x, y); };
    MouseMove = [this](int b, int s, float x, float y) { Form_MouseMove(b, s, x, y); };
    Caja.MouseMove = [this](int b, int s, float x, float y) { Caja_MouseMove(b, s, x, y); };
    cmdSobre.Click = [this] { cmdSobre_Click(); };
    cmdRecom.Click = [this] { cmdRecom_Click(); };
    mnuAutor.Click = [this] { mnuAutor_Click(); };
    FinRecom.Click = [this] { FinRecom_Click(); };
    ModelP.Click = [this] { ModelP_Click(); };
    OpcionsMinim.Click = [this] { OpcionsMinim_Click(); };
    OpcionsSortir.Click = [this] { OpcionsSortir_Click(); };
}

// Only builds the path and does not look whether the file exists. The name must be relative:
// joining an absolute path would drop the suite folder.
std::string Velmora::SuiteFile(const std::string& name) const {
    return (std::filesystem::path(suiteFolder_) / "Arxius_velmora" / name).string();
}

void Velmora::Form_Load() {
    SetState(toolkit::WindowState::Maximized);
    PlacePanels();
    PlaceTitles();
    ClearCanvas();
    tmrRellotge.SetEnabled(true);
    // The design values must be in place before ScaleMenuLayout, which multiplies whatever it
    // finds.
    DesignGas();
    if (scale_.ScaledLayout) {
        ScaleMenuLayout();
    }
    // Comes after the scaling because the canvas's left edge and the depth shift are worked out
    // from the final sizes.
    StartGas();
    ClearHoverBorders();
}

// Each button lies within its panel's rectangle but is added to the window itself, so the stacking
// order decides whether it can be seen. For example, cmdSobre spans 10300 to 11395 across, inside
// picSobre's 5550 to 11565.
void Velmora::PlacePanels() {
    cmdSobre.SetVisible(false);
    cmdSobre.Move(10300, 8520);
    ZOrder(cmdSobre, 0);

    picSobre.Move(5550, 0, 6015, 9015);
    picSobre.SetPicture(SuiteFile("SobreAquestTreball.jpg"));
    picSobre.SetVisible(false);

    picRecom.Move(3550, 0, 4455, 9200);
    picRecom.SetPicture(SuiteFile("Recomana.jpg"));
    picRecom.SetVisible(false);

    cmdRecom.SetVisible(false);
    cmdRecom.Move(6850, 8735);
    ZOrder(cmdRecom, 0);
}

void Velmora::PlaceTitles() {
    shpMenu.SetLeft(6000);
    shpMenu.SetWidth(8600);

    lblTitol.Move(5000, 5200);
    lblTitol.SetFontSize(18);
    lblTitol.SetCaption("Model basat en la teoria cineticomolecular");

    lblSubtitol.SetFontSize(32);
    lblSubtitol.Move(2000, 2000);
    lblSubtitol.SetCaption("Equilibri de solubilitat");

    shpDecorA.Move(1600, 2000);
    shpDecorB.Move(4600, 4500);
    shpDecorC.Move(1600, 7000);

    lblFi.Move(2000, 8400);

    // The constructor adds this menu entry with an empty caption; its text comes only here.
    ModelP.SetCaption("Equilibri de solubilitat");
}

void Velmora::ClearCanvas() {
    Caja.SetPicture("");
    Caja.SetBackColor(CanvasBack);
    Caja.Cls();
}

// Sets the canvas's top, which the scaling multiplies, but not its left edge, which StartGas
// derives afterwards.
void Velmora::DesignGas() {
    Gas.BoxWidth = Gas.BoxHeight = Gas.BoxDepth = 5000;
    Gas.CanvasWidth = Gas.CanvasHeight = 3400;
    Gas.Diameter = 400;
    Caja.SetTop(400);
}

void Velmora::StartGas() {
    // The canvas's right edge meets the (hidden) menu shape's, at whatever scale.
    Caja.SetLeft(shpMenu.Left() + shpMenu.Width() - Gas.CanvasWidth);
    // The shift is a fifth of the box's extents: 1000 for the design size of 5000, and 800 when a
    // factor of 0.8 has made it 4000.
    Gas.SetDepthShift(static_cast<float>(0.2 * Gas.BoxWidth),
                      static_cast<float>(0.2 * Gas.BoxHeight));
    Gas.SizeCanvas(Caja);
    tmrRellotge.SetInterval(50);
    // Seeding comes last, when the diameter, extents and shift have their final values.
    Gas.SeedGas(100);
}

// Works in place on the current values, so it must run once after the design values are set; a
// repeated call on its own would compound the factor. Caja's left edge is left out because
// StartGas computes it from the scaled shpMenu.
void Velmora::ScaleMenuLayout() {
    const float f = scale_.ScaleFactor;
    SetFontSize(Scaled(Font().Size, f));

    Gas.Diameter = Scaled(Gas.Diameter, f);
    Gas.BoxWidth = Scaled(Gas.BoxWidth, f);
    Gas.BoxHeight = Scaled(Gas.BoxHeight, f);
    Gas.BoxDepth = Scaled(Gas.BoxDepth, f);
    Gas.CanvasWidth = Scaled(Gas.CanvasWidth, f);
    Gas.CanvasHeight = Scaled(Gas.CanvasHeight, f);

    Caja.SetTop(Scaled(Caja.Top(), f));

    ScaleBoxAndFont(lblTitol, f);
    ScaleBoxAndFont(lblSubtitol, f);
    ScaleBoxAndFont(lblFi, f);

    // Each panel has pictures made for the screens about 800 and 1152 pixels wide.
    ScalePanel(picSobre, f);
    // A factor of exactly 1 takes neither branch and keeps the picture PlacePanels set; 0.8 takes
    // the first and 1.25 the second.
    if (f < 1) {
        picSobre.SetPicture(SuiteFile("SobreAquestTreball800.jpg"));
    }
    if (f > 1) {
        picSobre.SetPicture(SuiteFile("SobreAquestTreball1152.jpg"));
    }
    ScalePanel(picRecom, f);
    if (f < 1) {
        picRecom.SetPicture(SuiteFile("Recomana800.jpg"));
    }
    if (f > 1) {
        picRecom.SetPicture(SuiteFile("Recomana1152.jpg"));
    }

    ScaleBox(shpMenu, f);
    ScaleBox(shpDecorA, f);
    ScaleBox(shpDecorB, f);
    ScaleBox(shpDecorC, f);

    ScaleBoxAndFont(cmdSobre, f);
    ScaleBoxAndFont(cmdRecom, f);
}

void Velmora::SetApplicationPointer(toolkit::MousePointer pointer) {
    Env().Windows->SetApplicationPointer(pointer);
}

// The timer stays stopped afterwards, whether or not the start succeeded, until Caja_MouseMove
// enables it.
void Velmora::LaunchSimulation() {
    tmrRellotge.SetEnabled(false);
    // Ordered after the timer is stopped, so no later tick moves the circles out of the stacking
    // just made.
    Gas.OrderOverlaps();
    SetApplicationPointer(toolkit::MousePointer::Hourglass);
    const toolkit::Result started = Env().Desktop->StartProgram(SuiteFile("Tarnik"), suiteFolder_);
    if (!started.Ok) {
        Env().Messages->Show(started.Error, ProgramTitle, toolkit::MessageIcon::None);
    }
    // Reached on success and on failure alike, so the hourglass does not remain.
    SetApplicationPointer(toolkit::MousePointer::Arrow);
}

void Velmora::ClearHoverBorders() {
    lblSubtitol.SetBorderStyle(0);
    lblFi.SetBorderStyle(0);
}

// The result of the deletion is deliberately ignored: a budget file that cannot be deleted must
// not keep the launcher open. The deletion has to precede EndProgram.
void Velmora::Leave() {
    (void)suite::DeleteBudgetFile(budgetPath_);
    EndProgram(0);
}

// One tick is one step, so the interval sets the gas's speed: 50 ms gives at most 20 steps a
// second.
void Velmora::tmrRellotge_Timer() {
    Gas.StepParticles();
}

void Velmora::lblSubtitol_Click() {
    LaunchSimulation();
}

void Velmora::lblSubtitol_MouseMove(int, int, float, float) {
    lblSubtitol.SetBorderStyle(1);
    SetApplicationPointer(toolkit::MousePointer::Custom);
}

void Velmora::lblFi_Click() {
    Leave();
}

// Clearing comes first because it removes both borders, including this label's own; the pointer
// may have come straight from the subtitle.
void Velmora::lblFi_MouseMove(int, int, float, float) {
    ClearHoverBorders();
    lblFi.SetBorderStyle(1);
}

// No leave event is wired for the labels, so a hover border lasts until the pointer moves over the
// background or over lblFi.
void Velmora::Form_MouseMove(int, int, float, float) {
    ClearHoverBorders();
}

void Velmora::Caja_MouseMove(int, int, float, float) {
    // Enabling restarts a timer's countdown: re-enabling a running gas on every mouse move
    // would keep it from ever ticking while the pointer crosses the canvas.
    if (!tmrRellotge.Enabled()) {
        tmrRellotge.SetEnabled(true);
    }
}

void Velmora::cmdSobre_Click() {
    cmdSobre.SetVisible(false);
    picSobre.SetVisible(false);
}

void Velmora::cmdRecom_Click() {
    picRecom.SetVisible(false);
    cmdRecom.SetVisible(false);
}

// The other panel is hidden first because the two overlap, between 5550 and 8005 across in the
// design layout. FinRecom_Click does the reverse, so the menu never leaves both open.
void Velmora::mnuAutor_Click() {
    picRecom.SetVisible(false);
    cmdRecom.SetVisible(false);
    cmdSobre.SetVisible(true);
    picSobre.SetVisible(true);
}

void Velmora::FinRecom_Click() {
    picSobre.SetVisible(false);
    cmdSobre.SetVisible(false);
    picRecom.SetVisible(true);
    cmdRecom.SetVisible(true);
}

void Velmora::ModelP_Click() {
    LaunchSimulation();
}

void Velmora::OpcionsMinim_Click() {
    SetState(toolkit::WindowState::Minimized);
}

void Velmora::OpcionsSortir_Click() {
    Leave();
}

// The cancel flag is left untouched, since closing is never refused here.
void Velmora::Form_QueryUnload(bool&) {
    Leave();
}

} // namespace velmora::launcher
