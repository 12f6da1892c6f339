#pragma once
#include "simulation/state/model.h"

namespace velmora::simulation {

/// The scene's geometry from PerSide, Diameter, SpacingFactor, DiameterScale, SceneHeight,
/// WallThickness and ScaleFactor: DepthRatio, BoxWidth, BoxDepth, DepthX, DepthY, DepthLength,
/// DepthAngle, SceneWidth (never below 3200 twips times the display scale), VesselTop,
/// BoxHeight, AirGap and the crystal anchors CrystalX, CrystalY, CrystalZ. Twips, single
/// precision.
void SetSceneGeometry(Model& m);

} // namespace velmora::simulation
