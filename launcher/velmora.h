#pragma once
#include "launcher/particle_box.h"
#include "suite/display_scale.h"
#include "toolkit/controls.h"
#include "toolkit/form.h"
#include "toolkit/menu.h"
#include "toolkit/services.h"

#include <string>

namespace velmora::launcher {

/// The launcher's display scale: set once by the start-up window, read by the menu window's
/// load step; the benchmark window does not use it.
using LauncherScale = suite::DisplayScale;

/// The launcher's menu window, its title page: the suite's titles over a photograph of water,
/// a decorative gas of coloured particles, two picture panels and a menu bar. Clicking the
/// subtitle (or its menu entry) starts the simulation as a separate program; "Fi " and
/// "Sortir" delete the particle budget file and end the launcher.
class Velmora : public toolkit::Form {
  public:
    /// `scale` is read by the load step (the start-up window sets it before). `suiteFolder` is
    /// the folder that holds Arxius_velmora: the pictures and the simulation program are found
    /// there, and the simulation runs with it as working folder. `budgetPath` is the particle
    /// budget file that leaving deletes.
    Velmora(toolkit::Services& services, const LauncherScale& scale, std::string suiteFolder,
            std::string budgetPath);

    toolkit::Shape& shpDecorA;
    toolkit::Shape& shpDecorB;
    toolkit::Shape& shpDecorC;
    /// Never shown: the gas canvas's right edge is aligned with its right edge.
    toolkit::Shape& shpMenu;
    /// "Equilibri de solubilitat": clicking it starts the simulation; its own pointer is the
    /// custom one, the pointing hand.
    toolkit::Label& lblSubtitol;
    /// "Model basat en la teoria cineticomolecular".
    toolkit::Label& lblTitol;
    /// "Fi ": clicking it ends the launcher.
    toolkit::Label& lblFi;
    /// The gas canvas.
    toolkit::PictureBox& Caja;
    /// 50 ms; each tick steps the gas.
    toolkit::Timer& tmrRellotge;
    /// The panel about the work and its "Tancar" button.
    toolkit::PictureBox& picSobre;
    toolkit::Button& cmdSobre;
    /// The panel of recommendations and its "Tancar" button.
    toolkit::PictureBox& picRecom;
    toolkit::Button& cmdRecom;

    toolkit::MenuItem& mnuOpcions;
    toolkit::MenuItem& OpcionsMinim;
    toolkit::MenuItem& OpcionsSortir;
    toolkit::MenuItem& ModelP;
    toolkit::MenuItem& FinRecom;
    toolkit::MenuItem& mnuAutor;

    /// The decorative gas, menu variant.
    ParticleBox Gas;

    /// Path of a file of the suite: `<suite folder>/Arxius_velmora/<name>`.
    std::string SuiteFile(const std::string& name) const;

    /// Places every control, scales the layout when the display scale is not 1, starts and
    /// seeds the gas.
    void Form_Load();
    /// Multiplies the window's font, the gas's diameter, extents and canvas, and the place,
    /// size and font of the labels, panels, shapes and buttons by the scale factor, and picks
    /// the panel pictures made for the screen size. The gas's lower bounds stay.
    void ScaleMenuLayout();
    /// Stops the gas, stacks its circles by depth and starts the simulation without waiting
    /// for it. A failure shows its description in a message box; the launcher stays usable.
    void LaunchSimulation();
    /// Removes the hover borders of the subtitle and of "Fi ".
    void ClearHoverBorders();
    /// Deletes the particle budget file, then ends the program with status 0.
    void Leave();

    void tmrRellotge_Timer();
    void lblSubtitol_Click();
    void lblSubtitol_MouseMove(int button, int shift, float x, float y);
    void lblFi_Click();
    void lblFi_MouseMove(int button, int shift, float x, float y);
    /// The pointer over the window's own background.
    void Form_MouseMove(int button, int shift, float x, float y);
    void Caja_MouseMove(int button, int shift, float x, float y);
    void cmdSobre_Click();
    void cmdRecom_Click();
    void mnuAutor_Click();
    void FinRecom_Click();
    void ModelP_Click();
    void OpcionsMinim_Click();
    void OpcionsSortir_Click();
    /// The window manager's close (Alt+F4, a task bar's close) leaves as "Sortir" does.
    void Form_QueryUnload(bool& cancel);

  private:
    /// The steps of the load, in their order.
    void PlacePanels();
    void PlaceTitles();
    void ClearCanvas();
    /// The gas's design extents, canvas and diameter, before any scaling.
    void DesignGas();
    /// Places and sizes the canvas, sets up the projection and seeds 100 particles.
    void StartGas();
    void SetApplicationPointer(toolkit::MousePointer pointer);

    const LauncherScale& scale_;
    std::string suiteFolder_;
    std::string budgetPath_;
};

} // namespace velmora::launcher
