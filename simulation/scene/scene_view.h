#pragma once
#include "simulation/scene/c_cubo.h"
#include "simulation/state/main_window_state.h"
#include "simulation/state/model.h"
#include "toolkit/control_array.h"
#include "toolkit/controls.h"
#include "toolkit/form.h"

namespace velmora::simulation {

/// What the scene's drawing works on: the model it shows, the window's colours and marking
/// state, and the scene's controls. The main window makes one of its own; every reference
/// stays valid for the window's lifetime.
struct SceneView {
    Model& Sim;
    MainWindowState& View;
    /// The form that owns the controls; it keeps their stacking order.
    toolkit::Form& Window;
    toolkit::PictureBox& Caja;
    toolkit::ControlArray<toolkit::Shape>& Cercle;
    toolkit::Shape& shpCara;
    /// The thermometer's bar: the scene is centred in the room left of it.
    const toolkit::ScrollBar& VScrollTemp;
    /// Draw the vessel's air part and its solution part.
    const CCubo& VesselBox;
    const CCubo& WaterBox;
};

} // namespace velmora::simulation
