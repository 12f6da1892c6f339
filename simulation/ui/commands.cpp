/*
 * Connects the main window's menus, buttons, timers, scroll bar and scene box to the free
 * functions that do the work. Each handler is a small lambda that passes the window on, so the
 * handlers hold no state of their own and cooperate only through what the window and its model
 * keep. Wiring only assigns the handlers; none of them is run here.
 */
#include "simulation/ui/commands.h"

#include "simulation/ui/chronometer.h"
#include "simulation/ui/clock_timer.h"
#include "simulation/ui/documents.h"
#include "simulation/ui/freeze.h"
#include "simulation/ui/marking.h"
#include "simulation/ui/run_charts.h"
#include "simulation/ui/scene_commands.h"
#include "simulation/ui/solubilitat.h"
#include "simulation/ui/substance_commands.h"
#include "simulation/ui/thermometer.h"

namespace velmora::simulation {

// The lambdas capture w by reference, so the window must stay alive and in place for as long as
// one of these controls can raise an event.
void WireCommands(Solubilitat& w) {
    // Scene: reset and water.
    w.AccionsInici.Click = [&w] { AccionsInici_Click(w); };
    w.AccionsLiquid.Click = [&w] { AccionsLiquid_Click(w); };
    // Temperature: the thermometer's scroll bar.
    w.VScrollTemp.Change = [&w] { VScrollTemp_Change(w); };
    // Substance, particle-count and diameter commands.
    w.SolidKCl.Click = [&w] { SolidKCl_Click(w); };
    w.SolidKBr.Click = [&w] { SolidKBr_Click(w); };
    w.SolidKI.Click = [&w] { SolidKI_Click(w); };
    w.EinesPCPre.Click = [&w] { EinesPCPre_Click(w); };
    w.EinesPCA.Click = [&w] { EinesPCA_Click(w); };
    w.EinesPCD.Click = [&w] { EinesPCD_Click(w); };
    w.EinesDiamPre.Click = [&w] { EinesDiamPre_Click(w); };
    w.EinesDiam15.Click = [&w] { EinesDiam15_Click(w); };
    w.EinesDiam2.Click = [&w] { EinesDiam2_Click(w); };
    w.EinesDiamAfAu.Click = [&w] { EinesDiamAfAu_Click(w); };
    w.EinesDiamAfDi.Click = [&w] { EinesDiamAfDi_Click(w); };
    // Clock.
    w.tmrRellotge.Tick = [&w] { tmrRellotge_Timer(w); };
    // Freezing and marking.
    w.AccionsCongelar.Click = [&w] { AccionsCongelar_Click(w); };
    w.AccionsMarcarUna.Click = [&w] { AccionsMarcarUna_Click(w); };
    w.AccionsMarcarS.Click = [&w] { AccionsMarcarS_Click(w); };
    w.AccionsMarcarL.Click = [&w] { AccionsMarcarL_Click(w); };
    w.AccionsMarcarTotesPre.Click = [&w] { AccionsMarcarTotesPre_Click(w); };
    // Unlike the other events this one carries arguments; the button, shift state and position go
    // on unchanged, after the window.
    w.Caja.MouseDown = [&w](int button, int shift, float x, float y) {
        Caja_MouseDown(w, button, shift, x, y);
    };
    // Chronometer.
    w.EinesCrono.Click = [&w] { EinesCrono_Click(w); };
    // One handler serves both start and stop, choosing by whether Crono is enabled at the click.
    w.cmdIniciCrono.Click = [&w] { cmdIniciCrono_Click(w); };
    w.cmdTancarCrono.Click = [&w] { cmdTancarCrono_Click(w); };
    // Wiring the tick does not start the timer: cmdIniciCrono_Click enables it, and both that
    // handler and cmdTancarCrono_Click can disable it.
    w.Crono.Tick = [&w] { Crono_Timer(w); };
    // Documents, help and leaving.
    w.ArxiuText.Click = [&w] { ArxiuText_Click(w); };
    w.ArxiuInformExem.Click = [&w] { ArxiuInformExem_Click(w); };
    w.ArxiuInformFitxa.Click = [&w] { ArxiuInformFitxa_Click(w); };
    w.ArxiuSortir.Click = [&w] { ArxiuSortir_Click(w); };
    w.FinPre.Click = [&w] { FinPre_Click(w); };
    w.FinTeo.Click = [&w] { FinTeo_Click(w); };
    w.FinProp.Click = [&w] { FinProp_Click(w); };
    w.FinGuia.Click = [&w] { FinGuia_Click(w); };
    w.mnuAjuda.Click = [&w] { mnuAjuda_Click(w); };
    // The run made visible and kept.
    w.FinGrafica.Click = [&w] { FinGrafica_Click(w); };
    w.FinEvolucio.Click = [&w] { FinEvolucio_Click(w); };
    w.ArxiuExportar.Click = [&w] { ArxiuExportar_Click(w); };
}

} // namespace velmora::simulation
