#pragma once
#include "simulation/kinetics/run_record.h"
#include "simulation/scene/c_cubo.h"
#include "simulation/scene/c_solido.h"
#include "simulation/scene/scene_view.h"
#include "simulation/state/main_window_state.h"
#include "simulation/state/model.h"
#include "simulation/state/model_state.h"
#include "simulation/state/shared_kinetics.h"
#include "simulation/ui/chart_window.h"
#include "simulation/ui/frm_ajuda.h"
#include "toolkit/control_array.h"
#include "toolkit/controls.h"
#include "toolkit/form.h"
#include "toolkit/menu.h"
#include "toolkit/services.h"

#include <memory>

namespace velmora::simulation {

/// The main window: the scene picture box with the vessel and the ions, the solubility panel,
/// the thermometer, the ionic radii, the explanatory text, the chronometer panel, the two
/// timers and the menu bar. The constructor builds the window as designed; the load step
/// (run by the first Show) puts it into its working state.
///
/// Reference members are bound to controls that the form owns, so they stay valid for the
/// form's lifetime. They are declared in creation order: a container always comes before the
/// controls it holds.
///
/// The simulation's values are the window's ModelState part; the model's routines reach them,
/// the shared tables and the random source through Sim, and the scene's drawing reaches the
/// scene's controls through Scene.
class Solubilitat : public toolkit::Form, public ModelState, public MainWindowState {
  public:
    Solubilitat(toolkit::Services& services, SharedKinetics& kinetics);

    /// The program's shared tables, counts, geometry and display scale.
    SharedKinetics& K;

    /// The scene: vessel, crystal and dissolved ions.
    toolkit::PictureBox& Caja;
    /// The two solution-type captions near the scene's bottom edge.
    toolkit::Label& lblDS1;
    toolkit::Label& lblDS2;
    /// The ion circles; element 0 is the design-time template, hidden at load.
    toolkit::ControlArray<toolkit::Shape> Cercle;
    /// The thin marker along the vessel's front right edge.
    toolkit::Shape& shpCara;
    /// Holds a colour while two ion circles exchange theirs; never shown.
    toolkit::Shape& CercleAux;

    /// The solubility panel: grams and moles per litre of water for the three salts.
    toolkit::Frame& frSolubilitat;
    toolkit::Label& lblg;
    toolkit::Label& lblmol;
    toolkit::Label& lblA;
    toolkit::Label& lblB;
    toolkit::Label& lblC;
    toolkit::TextBox& txtAg;
    toolkit::TextBox& txtBg;
    toolkit::TextBox& txtCg;
    toolkit::TextBox& txtAmol;
    toolkit::TextBox& txtBmol;
    toolkit::TextBox& txtCmol;

    /// The five count boxes written by the clock each tick.
    toolkit::TextBox& txtNombreP;
    toolkit::TextBox& txtNombreSNeg;
    toolkit::TextBox& txtNombreSPos;
    toolkit::TextBox& txtNombreLNeg;
    toolkit::TextBox& txtNombreLPos;

    /// The thermometer: scroll bar, empty tube, liquid column, bulb and reading.
    toolkit::ScrollBar& VScrollTemp;
    toolkit::Shape& shpTermo2;
    toolkit::Shape& shpTermo1;
    toolkit::Shape& shpTermo0;
    toolkit::Label& lblTermo;
    toolkit::Label& lblTempMax;
    toolkit::Label& lblTempMin;

    /// The ionic radii in ångström.
    toolkit::Label& lblRadionic;
    toolkit::Label& lblCl;
    toolkit::Label& lblBr;
    toolkit::Label& lblI;
    toolkit::Label& lblK;
    /// The explanatory text of what the simulation shows.
    toolkit::Label& lblPropietats;

    /// The chronometer panel and its controls (positions inside the panel).
    toolkit::PictureBox& picCrono;
    toolkit::Label& lblTempus;
    toolkit::Button& cmdTancarCrono;
    toolkit::Label& lblMinuts;
    toolkit::Label& lblSegons;
    toolkit::Label& lblCent;
    toolkit::Label& lblMinSeg;
    toolkit::Button& cmdIniciCrono;

    /// The simulation clock (one tick per ion step) and the chronometer's clock.
    toolkit::Timer& tmrRellotge;
    toolkit::Timer& Crono;

    toolkit::MenuItem& mnuArxiu;
    toolkit::MenuItem& ArxiuText;
    toolkit::MenuItem& ArxiuExemple;
    toolkit::MenuItem& ArxiuInformExem;
    toolkit::MenuItem& ArxiuInformFitxa;
    /// Writes the run's record as CSV to the user's documents folder.
    toolkit::MenuItem& ArxiuExportar;
    toolkit::MenuItem& ArxiuSortir;

    toolkit::MenuItem& mnuAccions;
    toolkit::MenuItem& AccionsInici;
    toolkit::MenuItem& AccionsLiquid;
    toolkit::MenuItem& AccionsCongelar;
    toolkit::MenuItem& AccionsMarcar;
    toolkit::MenuItem& AccionsMarcarUna;
    toolkit::MenuItem& AccionsMarcarS;
    toolkit::MenuItem& AccionsMarcarL;
    toolkit::MenuItem& AccionsMarcarTotesPre;

    toolkit::MenuItem& mnuEines;
    toolkit::MenuItem& EinesPCostat;
    toolkit::MenuItem& EinesPCPre;
    toolkit::MenuItem& EinesPCA;
    toolkit::MenuItem& EinesPCD;
    toolkit::MenuItem& EinesDiam;
    toolkit::MenuItem& EinesDiamPre;
    toolkit::MenuItem& EinesDiam15;
    toolkit::MenuItem& EinesDiam2;
    toolkit::MenuItem& EinesDiamAf;
    toolkit::MenuItem& EinesDiamAfAu;
    toolkit::MenuItem& EinesDiamAfDi;
    toolkit::MenuItem& EinesCrono;

    toolkit::MenuItem& mnuSolid;
    toolkit::MenuItem& SolidKCl;
    toolkit::MenuItem& SolidKBr;
    toolkit::MenuItem& SolidKI;

    toolkit::MenuItem& mnuFinestra;
    toolkit::MenuItem& FinPre;
    toolkit::MenuItem& FinTeo;
    toolkit::MenuItem& FinProp;
    toolkit::MenuItem& FinGuia;
    /// Show the solubility chart and the ions over time.
    toolkit::MenuItem& FinGrafica;
    toolkit::MenuItem& FinEvolucio;

    /// A top-level entry that is itself the help command.
    toolkit::MenuItem& mnuAjuda;

    /// The crystal's movable upper layer and its fixed base layer; built by BuildCrystal,
    /// released by ClearScene (null while no crystal stands).
    std::unique_ptr<CSolido> UpperLattice, BaseLattice;

    /// Draw the vessel's air part and its solution part.
    CCubo VesselBox, WaterBox;

    /// The folder that holds the suite folder Arxius_velmora, as an absolute path: the
    /// documents are found there. The program's wiring sets it from the program's own location
    /// before the window shows.
    std::string SuiteRoot;
    /// The help window, loaded by the help command and unloaded when the user closes it.
    frmAjuda HelpWindow{Env(), K, *this};
    /// The run as data, one sample a second since the water was added; cleared by a reset.
    RunRecord Record;
    /// The solubility curves with the capacity and the solution's concentration, and the
    /// dissolved ions over time; both follow the clock whether shown or not.
    ChartWindow SolubilityChart{Env(), "frmGrafica", "Gràfica de solubilitat",
                                K,     *this,        {60, 460, 5800, 5400}};
    ChartWindow IonsChart{Env(), "frmEvolucio", "Evolució dels ions",
                          K,     *this,         {60, 5900, 5800, 5400}};

    /// The model this window shows: the shared tables, its own ModelState and the random
    /// source of its services.
    Model Sim{K, *this, Env().Rand};
    /// The scene's controls and colours, for the vessel and crystal drawing.
    SceneView Scene{Sim, *this, *this, Caja, Cercle, shpCara, VScrollTemp, VesselBox, WaterBox};
};

/// The window's designed client area in twips (1024 x 768 pixels, the screen class the layout
/// is drawn for); the load step multiplies it by the display scale with the controls.
inline constexpr float DesignClientWidth = 15360;
inline constexpr float DesignClientHeight = 11520;

} // namespace velmora::simulation

// The window's handlers that its users call directly besides the menus: the clock, the scene
// commands and the thermometer.
#include "simulation/ui/clock_timer.h"
#include "simulation/ui/scene_commands.h"
#include "simulation/ui/thermometer.h"
