/*
 * Derives the box, then its depth offsets, then the scene and crystal positions, each step using
 * results of the earlier ones.
 */
#include "simulation/kinetics/scene_geometry.h"

#include <cmath>

namespace velmora::simulation {

void SetSceneGeometry(Model& m) {
    SharedKinetics& k = m.K;
    ModelState& w = m.S;

    k.DepthRatio = k.DiameterScale / 10 + 0.05f;
    // The lattice step is 0.95 * SpacingFactor * Diameter, so the width is 1.8 steps per ion along
    // a side: 12.6 steps for PerSide = 7.
    k.BoxWidth = k.PerSide * 0.9f * k.SpacingFactor * k.Diameter * 1.9f;
    k.BoxDepth = k.BoxWidth;
    k.DepthX = k.BoxWidth * k.DepthRatio;
    k.DepthY = k.BoxWidth * k.DepthRatio;
    k.DepthLength = std::sqrt(k.DepthY * k.DepthY + k.DepthX * k.DepthX);
    k.DepthAngle = std::atan(k.DepthY / k.DepthX);

    w.SceneWidth = k.DepthX + k.BoxWidth + 40 * k.WallThickness;
    const float minimumWidth = 3200 * k.ScaleFactor;
    if (minimumWidth > w.SceneWidth) {
        w.SceneWidth = minimumWidth;
    }

    w.VesselTop = 0.02f * k.SceneHeight;
    k.BoxHeight = 0.69f * k.SceneHeight - 40 * k.WallThickness - k.DepthY;
    w.AirGap = 0.21f * k.SceneHeight;

    w.CrystalX = 20 * k.WallThickness + k.BoxWidth / 4;
    // DepthY cancels against the one subtracted in BoxHeight, so the crystal's height does not
    // depend on the box's depth.
    w.CrystalY = k.DepthY + w.VesselTop + w.AirGap + k.BoxHeight - k.Diameter * k.SpacingFactor -
                 4 * k.WallThickness;
    w.CrystalZ = k.BoxWidth / 4;
}

} // namespace velmora::simulation
