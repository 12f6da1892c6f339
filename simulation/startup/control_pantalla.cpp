#include "simulation/startup/control_pantalla.h"

#include "simulation/startup/display_scale.h"
#include "simulation/state/budget_file.h"
#include "toolkit/colour.h"
#include "toolkit/number_text.h"

#include <cmath>

namespace velmora::simulation {

namespace {

constexpr toolkit::Colour WindowBack = toolkit::Rgb(192, 192, 255); // &H00FFC0C0&
constexpr toolkit::Colour LabelText = toolkit::Rgb(0, 0, 192);      // &H00C00000&

void DesignLabel(toolkit::Label& label, const std::string& caption, float left, float top,
                 float width) {
    label.SetVisible(false);
    label.SetFont({"MS Sans Serif", 13.5f, false, true});
    label.SetForeColor(LabelText);
    label.SetBackColor(WindowBack);
    label.Move(left, top, width, 360);
    label.SetAutoSize(true);
    label.SetCaption(caption);
}

} // namespace

std::int16_t PerSideFromBudget(std::int16_t budget) {
    if (budget < 0) {
        budget = 0;
    }
    std::int16_t perSide = toolkit::ToInt16(std::sqrt(static_cast<double>(budget)));
    if (perSide % 2 == 0) {
        ++perSide;
    }
    if (perSide < 7) {
        perSide = 7;
    }
    if (perSide > 15) {
        perSide = 15;
    }
    return perSide;
}

ControlPantalla::ControlPantalla(toolkit::Services& services, SharedKinetics& kinetics,
                                 toolkit::Form& mainWindow, std::string budgetPath)
    : toolkit::Form(services, "ControlPantalla"), Timer1(Add<toolkit::Timer>("Timer1")),
      Label1(Add<toolkit::Label>("Label1")), Label2(Add<toolkit::Label>("Label2")),
      kinetics_(kinetics), mainWindow_(mainWindow), budgetPath_(std::move(budgetPath)) {
    SetBackColor(WindowBack);
    SetDesignSize(9930, 8085);
    DesignLabel(Label1,
                ".............Detectant configuració de pantalla.............................", 600,
                2160, 7545);
    DesignLabel(
        Label2,
        ".............Calculant el nombre òptim de partícules .............................", 1080,
        2640, 8355);
    Timer1.SetInterval(1);
    Timer1.SetEnabled(true);
    Timer1.Tick = [this] { Timer1_Timer(); };
    Load = [this] { Form_Load(); };
}

void ControlPantalla::Form_Load() {
    SetState(toolkit::WindowState::Maximized);
}

void ControlPantalla::Timer1_Timer() {
    Label1.SetVisible(false);
    Label2.SetVisible(false);
    kinetics_.ScaleFactor = 1;
    kinetics_.ScaledLayout = False;
    const DisplayScale scale = ChooseDisplayScale(Width());
    kinetics_.ScaleFactor = scale.ScaleFactor;
    kinetics_.ScaledLayout = scale.ScaledLayout ? True : False;

    kinetics_.BudgetCount = ReadBudgetFile(budgetPath_);
    kinetics_.PerSide = PerSideFromBudget(kinetics_.BudgetCount);
    kinetics_.BudgetCount = static_cast<std::int16_t>(kinetics_.PerSide * kinetics_.PerSide);

    Timer1.SetEnabled(false);
    mainWindow_.Show();
    Unload();
}

} // namespace velmora::simulation
