#pragma once

namespace velmora::simulation {

struct SceneView;

/// Computes the scene's geometry (SetSceneGeometry), sizes and places Caja, clears its drawing
/// and draws the vessel: the air part, the solution part (in the water's colours once
/// WaterAdded is set, otherwise invisible against the background), then the two right-hand and
/// the two left-hand vertical edges again over the whole height, so that the junction of the
/// two parts breaks none of them. Caja is hidden while it draws, so no half-drawn vessel is
/// ever shown. The ion circles are controls and stay.
///
/// Caja is centred in the room left of the thermometer; a scene wider than that room starts at
/// the window's left edge instead of beyond it.
void DrawVessel(SceneView& v);

/// Unloads every ion circle but element 0 and hides element 0.
void ClearCircles(SceneView& v);

} // namespace velmora::simulation
