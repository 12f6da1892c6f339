#include "simulation/ui/chart_window.h"

#include <utility>

namespace velmora::simulation {

ChartWindow::ChartWindow(toolkit::Services& services, std::string name, const std::string& caption,
                         const SharedKinetics& kinetics, const toolkit::Form& mainWindow,
                         ChartPlace place)
    : Form(services, std::move(name)), graChart(Add<toolkit::Chart>("graChart")), k_(kinetics),
      place_(place) {
    SetCaption(caption);
    SetBorderStyle(toolkit::FormBorderStyle::FixedSingle);
    SetMaxButton(false);
    SetPlacedOver(&mainWindow);
    SetStaysInFront(true);
    // On a screen wider than the design the charts stand in the free room beside it, so that
    // neither the vessel nor the thermometer is covered.
    SetPlacedBeside(true);
    graChart.SetBackColor(toolkit::WindowWhite);
    Load = [this] { Form_Load(); };
}

void ChartWindow::Form_Load() {
    const float f = k_.ScaleFactor;
    Move(place_.Left * f, place_.Top * f, place_.Width * f, place_.Height * f);
    // The chart leaves room for the title bar and the border, as the help window's text does.
    graChart.Move(0, 0, Width() - 100 * f, Height() - 450 * f);
    graChart.SetFontName("Arial");
    graChart.SetFontSize(8 * f);
}

} // namespace velmora::simulation
