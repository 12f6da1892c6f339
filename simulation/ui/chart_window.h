#pragma once
#include "simulation/state/shared_kinetics.h"
#include "toolkit/chart.h"
#include "toolkit/form.h"
#include "toolkit/services.h"

#include <string>

namespace velmora::simulation {

/// Where a chart window stands over the main window, in twips of its client area at display
/// scale 1 (the whole window, title bar and border included).
struct ChartPlace {
    float Left, Top, Width, Height;
};

/// A window that holds one chart filling its client area. Not modal, sizable, independent of
/// the main window's commands: the main window fills the chart, the window only shows it.
class ChartWindow : public toolkit::Form {
  public:
    /// `kinetics` gives the display scale; the window stands over `mainWindow`'s window at
    /// `place`. Both must outlive this form.
    ChartWindow(toolkit::Services& services, std::string name, const std::string& caption,
                const SharedKinetics& kinetics, const toolkit::Form& mainWindow, ChartPlace place);

    toolkit::Chart& graChart;

    /// Places the window for the display scale and the chart inside it.
    void Form_Load();

  private:
    const SharedKinetics& k_;
    ChartPlace place_;
};

} // namespace velmora::simulation
