#include "launcher/optim_boles.h"

#include "simulation/state/budget_file.h"
#include "toolkit/colour.h"
#include "toolkit/number_text.h"

#include <cassert>
#include <utility>

namespace velmora::launcher {

namespace {

constexpr toolkit::Colour WindowBack = toolkit::Rgb(192, 255, 255); // &H00FFFFC0&
constexpr toolkit::Colour OptimText = toolkit::Rgb(0, 0, 192);      // &H00C00000&
constexpr toolkit::Colour SquareColour = toolkit::Rgb(0, 0, 255);   // &H00FF0000&
constexpr std::int16_t LastRaisedCount = 390;
constexpr std::int16_t TicksPerPeriod = 10;

} // namespace

Optim_Boles::Optim_Boles(toolkit::Services& services, toolkit::Form& menuWindow,
                         std::string budgetPath)
    : toolkit::Form(services, "Optim_Boles"), Caja(Add<toolkit::PictureBox>("Caja")),
      tmrRelloOptim(Add<toolkit::Timer>("tmrRelloOptim")),
      lblOptim(Add<toolkit::Label>("lblOptim")), lblPunts(Add<toolkit::Label>("lblPunts")),
      Gas(*this, Caja, GasVariant::Benchmark), menuWindow_(menuWindow),
      budgetPath_(std::move(budgetPath)) {
    assert(services.Time != nullptr);
    SetCaption("Velmora");
    SetControlBox(false);
    SetMovable(false);
    SetBackColor(WindowBack);
    SetFont({"MS Sans Serif", 8.25f, true, false});
    Move(1095, 1545, 10530, 8430);
    SetDesignSize(10530, 8430);

    Caja.SetBorderStyle(0);
    Caja.SetBackColor(WindowBack);
    Caja.SetPointer(toolkit::MousePointer::Cross);
    Caja.SetAutoRedraw(true);

    lblOptim.SetFont({"MS Sans Serif", 12, true, false});
    lblOptim.SetForeColor(OptimText);
    lblOptim.SetBackColor(WindowBack);
    lblOptim.SetAutoSize(true);

    lblPunts.SetFont({"Wingdings", 18, true, false});
    lblPunts.SetForeColor(SquareColour);
    lblPunts.SetBackColor(WindowBack);
    lblPunts.SetAutoSize(true);

    tmrRelloOptim.SetInterval(50);
    tmrRelloOptim.SetEnabled(true);
    tmrRelloOptim.Tick = [this] { tmrRelloOptim_Timer(); };
    Load = [this] { Form_Load(); };
}

void Optim_Boles::Form_Load() {
    SetState(toolkit::WindowState::Maximized);
    TickAllowance = static_cast<float>(toolkit::Val("0.07"));

    Gas.BoxWidth = Gas.BoxHeight = Gas.BoxDepth = 6000;
    Gas.Diameter = 256;
    Gas.CanvasWidth = Gas.CanvasHeight = 8000;
    Caja.SetLeft(360);
    Caja.SetTop(768);
    Gas.DepthX = Gas.DepthY = 1500;
    Gas.SetUpProjection();
    Caja.SetWidth(Gas.CanvasWidth);
    Caja.SetHeight(Gas.CanvasHeight);

    tmrRelloOptim.SetInterval(50);

    Gas.ParticleCount = 50;
    Gas.CircleCount = 400;
    Gas.SeedParticles();

    PeriodStart = Env().Time->MonotonicSeconds();
    TickCounter = 0;

    lblOptim.Move(2000, 400);
    lblOptim.SetCaption("Optimitzant el nombre de partícules  ");
    lblPunts.Move(lblOptim.Left() + lblOptim.Width(), lblOptim.Top() - 20);
    lblPunts.SetCaption("n");
}

void Optim_Boles::tmrRelloOptim_Timer() {
    if (TickCounter == TicksPerPeriod) {
        const auto elapsed = static_cast<float>(Env().Time->MonotonicSeconds() - PeriodStart);
        const float limit = 10.0f * TickAllowance;
        // A reading before the period's start is no measurement; it never passes.
        if (elapsed >= 0 && limit >= elapsed && Gas.ParticleCount <= LastRaisedCount) {
            lblPunts.SetCaption(lblPunts.Caption() + "n");
            Gas.ParticleCount = static_cast<std::int16_t>(Gas.ParticleCount + 10);
            Gas.SeedParticles();
            PeriodStart = Env().Time->MonotonicSeconds();
            TickCounter = 0;
        } else {
            // Without the file the simulation takes its default crystal, so a failed write
            // leaves nothing to do here.
            (void)simulation::WriteBudgetFile(budgetPath_, TickAllowance, Gas.ParticleCount);
            tmrRelloOptim.SetEnabled(false);
            menuWindow_.Show();
            Hide();
        }
    }
    Gas.StepParticles();
    ++TickCounter;
}

} // namespace velmora::launcher
