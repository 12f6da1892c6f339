/*
 * Finds out how many particles the computer can animate in time. Loading seeds the gas and starts
 * a measuring period; from then on a timer tick moves the gas once, and after ten moves the
 * handler either enlarges the gas and starts a new period or writes the count then running and
 * gives way to the menu window. PeriodStart and TickCounter describe the same period, so they are
 * reset together, and after seeding, which keeps the seeding itself out of the measured time.
 */
#include "launcher/optim_boles.h"

#include "suite/budget_file.h"
#include "suite/palette.h"
#include "toolkit/colour.h"
#include "toolkit/number_text.h"

#include <cassert>
#include <utility>

namespace velmora::launcher {

namespace {

constexpr toolkit::Colour WindowBack = suite::PaleWater;
constexpr toolkit::Colour OptimText = suite::DarkBlueText;
constexpr toolkit::Colour SquareColour = suite::Blue;
// A period passed at 390 still raises the count to 400, the most SeedParticles accepts; one passed
// at 400 ends the benchmark.
constexpr std::int16_t LastRaisedCount = 390;
constexpr std::int16_t TicksPerPeriod = 10;

/// An auto-size label in `font` and `colour` on the window's background.
void DesignLabel(toolkit::Label& label, const toolkit::FontSpec& font, toolkit::Colour colour) {
    label.SetFont(font);
    label.SetForeColor(colour);
    label.SetBackColor(WindowBack);
    label.SetAutoSize(true);
}

} // namespace

// Gas creates its circles inside Caja, so Caja must stay declared before it in the class: members
// are initialised in declaration order.
Optim_Boles::Optim_Boles(toolkit::Services& services, toolkit::Form& menuWindow,
                         std::string budgetPath)
    : toolkit::Form(services, "Optim_Boles"), Caja(Add<toolkit::PictureBox>("Caja")),
      tmrRelloOptim(Add<toolkit::Timer>("tmrRelloOptim")),
      lblOptim(Add<toolkit::Label>("lblOptim")), lblPunts(Add<toolkit::Label>("lblPunts")),
      Gas(*this, Caja, GasVariant::Benchmark), menuWindow_(menuWindow),
      budgetPath_(std::move(budgetPath)) {
    assert(services.Time != nullptr);
    Load = [this] { Form_Load(); };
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

    DesignLabel(lblOptim, {"MS Sans Serif", 12, true, false}, OptimText);
    DesignLabel(lblPunts, {"Wingdings", 18, true, false}, SquareColour);

    tmrRelloOptim.SetInterval(50);
    tmrRelloOptim.SetEnabled(true);
    tmrRelloOptim.Tick = [this] { tmrRelloOptim_Timer(); };
}

void Optim_Boles::Form_Load() {
    SetState(toolkit::WindowState::Maximized);
    TickAllowance = static_cast<float>(toolkit::Val("0.07"));

    Gas.BoxWidth = Gas.BoxHeight = Gas.BoxDepth = 6000;
    Gas.Diameter = 256;
    Gas.CanvasWidth = Gas.CanvasHeight = 8000;
    Caja.SetLeft(360);
    Caja.SetTop(768);
    // Has to come before SeedGas, which projects each particle with the length and angle worked
    // out here.
    Gas.SetDepthShift(1500, 1500);
    Gas.SizeCanvas(Caja);
    tmrRelloOptim.SetInterval(50);
    Gas.SeedGas(50);

    PeriodStart = Env().Time->MonotonicSeconds();
    TickCounter = 0;

    lblOptim.Move(2000, 400);
    lblOptim.SetCaption("Optimitzant el nombre de partícules  ");
    // Both captions matter to the order: lblOptim is auto-sized, so its text is set before its
    // width is read to put the squares right after it.
    lblPunts.Move(lblOptim.Left() + lblOptim.Width(), lblOptim.Top() - 20);
    lblPunts.SetCaption("n");
}

void Optim_Boles::tmrRelloOptim_Timer() {
    // Tested before the step, so the check falls on the tick after the tenth move. After a raise
    // this same tick counts as the first of the new period, and the next check comes ten intervals
    // later: nominally 10 x 50 ms = 0.5 s, against a limit of 10 x 0.07 = 0.7 s.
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
            (void)suite::WriteBudgetFile(budgetPath_, TickAllowance, Gas.ParticleCount);
            tmrRelloOptim.SetEnabled(false);
            menuWindow_.Show();
            Hide();
        }
    }
    Gas.StepParticles();
    ++TickCounter;
}

} // namespace velmora::launcher
