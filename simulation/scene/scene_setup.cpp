#include "simulation/scene/scene_setup.h"

#include "simulation/kinetics/scene_geometry.h"
#include "simulation/scene/scene_view.h"

#include <algorithm>

namespace velmora::simulation {

namespace {

using toolkit::RgbTriplet;

constexpr RgbTriplet WaterSurfaceColour{170, 255, 185};
constexpr RgbTriplet WaterColour{225, 255, 200};

/// Caja centred in the room left of the thermometer, but never beyond the window's left edge,
/// where part of the vessel would be cut off; cleared before it is resized, so the old drawing
/// is never replayed onto the new size.
void PlaceCaja(SceneView& v) {
    const SharedKinetics& k = v.Sim.K;
    const float width = v.Sim.S.SceneWidth;
    const float left = (v.VScrollTemp.Left() - 60 * k.WallThickness - width) / 2;
    v.Caja.SetLeft(std::max(left, 0.0f));
    v.Caja.Cls();
    v.Caja.SetWidth(width);
    v.Caja.SetHeight(k.SceneHeight);
}

/// Without water the solution part takes the background's colours, so its top edges and
/// faces vanish and the vessel reads as one empty box.
void ChooseWaterColours(SceneView& v) {
    MainWindowState& c = v.View;
    if (v.Sim.S.WaterAdded != False) {
        c.WaterTopRGB = WaterSurfaceColour;
        c.WaterRGB = WaterColour;
    } else {
        c.WaterTopRGB = c.SceneBackRGB;
        c.WaterRGB = c.SceneBackRGB;
    }
}

/// The air part over the solution part, both as wide as the box plus its walls.
void DrawBoxes(SceneView& v) {
    const SharedKinetics& k = v.Sim.K;
    const ModelState& m = v.Sim.S;
    const MainWindowState& c = v.View;
    const float lx = k.BoxWidth + 4 * k.WallThickness;
    const float ix = 16 * k.WallThickness;
    v.VesselBox.Cubo(v, v.Caja,
                     {lx, m.AirGap, ix, m.VesselTop, k.DepthX, k.DepthY, 2, 1, c.EdgeRGB, c.EdgeRGB,
                      c.SceneBackRGB, c.SceneBackRGB, c.WaterRGB, c.SceneBackRGB});
    v.WaterBox.Cubo(v, v.Caja,
                    {lx, k.BoxHeight, ix, m.VesselTop + m.AirGap, k.DepthX, k.DepthY, 2, 1,
                     c.EdgeRGB, c.WaterTopRGB, c.WaterRGB, c.WaterRGB, c.WaterRGB, c.WaterRGB});
}

/// The solution part's top edges were drawn over the right-hand edges at the junction.
void RedrawRightEdges(SceneView& v) {
    const SharedKinetics& k = v.Sim.K;
    const ModelState& m = v.Sim.S;
    const toolkit::Colour edge = v.View.EdgeRGB.Value();
    v.Caja.SetDrawWidth(2);
    const float frontRight = 20 * k.WallThickness + k.BoxWidth;
    v.Caja.Line(frontRight, m.VesselTop + k.DepthY, frontRight,
                m.VesselTop + k.DepthY + m.AirGap + k.BoxHeight, edge);
    const float backRight = 20 * k.WallThickness + k.BoxWidth + k.DepthX;
    v.Caja.Line(backRight, m.VesselTop, backRight, m.VesselTop + m.AirGap + k.BoxHeight, edge);
}

/// The solution part's top-left receding edge is drawn after the left-hand edges it meets,
/// and the square ends of its thick pen cover them: the front left edge at the liquid's front
/// corner and the hidden back left edge just above the junction. Each is drawn again over the
/// whole height with its own pen and its own end points, so only the covered pixels change;
/// the hidden one first, which leaves the pen at 2 as before.
void RedrawLeftEdges(SceneView& v) {
    const SharedKinetics& k = v.Sim.K;
    const ModelState& m = v.Sim.S;
    const toolkit::Colour edge = v.View.EdgeRGB.Value();
    const float ix = 16 * k.WallThickness;
    const float junction = m.VesselTop + m.AirGap;
    const float backLeft = ix + k.DepthX;
    v.Caja.SetDrawWidth(1);
    v.Caja.Line(backLeft, junction + k.BoxHeight, backLeft, m.VesselTop, edge);
    v.Caja.SetDrawWidth(2);
    v.Caja.Line(ix, m.VesselTop + k.DepthY, ix, junction + k.DepthY + k.BoxHeight, edge);
}

} // namespace

void DrawVessel(SceneView& v) {
    v.Caja.SetVisible(false);
    SetSceneGeometry(v.Sim);
    PlaceCaja(v);
    ChooseWaterColours(v);
    DrawBoxes(v);
    RedrawRightEdges(v);
    RedrawLeftEdges(v);
    // The faces are filled: nothing reads the picture back until the next vessel, which starts
    // from a cleared box, so its pixels at the reference resolution need not be kept.
    v.Caja.EndReadBack();
    v.Caja.SetVisible(true);
}

void ClearCircles(SceneView& v) {
    const int top = v.Cercle.UBound();
    for (int i = 1; i <= top; ++i) {
        if (v.Cercle.Exists(i)) {
            v.Cercle.Unload(i);
        }
    }
    v.Cercle[0].SetVisible(false);
}

} // namespace velmora::simulation
