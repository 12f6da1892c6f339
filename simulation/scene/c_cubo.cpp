#include "simulation/scene/c_cubo.h"

#include "simulation/scene/scene_view.h"
#include "toolkit/controls.h"
#include "toolkit/number_text.h"

namespace velmora::simulation {

namespace {

using toolkit::Colour;
using toolkit::PictureBox;

/// Pen style that keeps a thick pen inside the outline; a straight line draws as solid.
constexpr std::int16_t InsideSolid = 6;

/// Surface fill of the face under seed (x, y), in twips: the seed's colour on the persistent
/// image is repainted, as far as it is connected, with the picture box's fill colour. A seed
/// outside the image fills nothing.
void FillFace(PictureBox& caixa, float x, float y) {
    const Colour surface = caixa.Point(x, y);
    if (surface < 0) {
        return;
    }
    const auto px = static_cast<int>(toolkit::RoundHalfEven(caixa.ScaleX(x)));
    const auto py = static_cast<int>(toolkit::RoundHalfEven(caixa.ScaleY(y)));
    caixa.ExtFloodFill(px, py, surface);
}

/// The front face: its top edge in r2, the other three in r1.
void DrawFrontFace(PictureBox& caixa, const CuboParams& p) {
    const Colour r1 = p.r1.Value(), r2 = p.r2.Value();
    caixa.Line(p.Ix, p.Iy + p.Ay, p.Ix + p.Lx, p.Iy + p.Ay, r2);
    caixa.Line(p.Ix, p.Iy + p.Ay, p.Ix, p.Iy + p.Ay + p.Ly, r1);
    caixa.Line(p.Ix, p.Iy + p.Ay + p.Ly, p.Ix + p.Lx, p.Iy + p.Ay + p.Ly, r1);
    caixa.Line(p.Ix + p.Lx, p.Iy + p.Ay, p.Ix + p.Lx, p.Iy + p.Ay + p.Ly, r1);
}

/// The thin marker beside the front right edge, in the outline colour.
void PlaceMarker(toolkit::Shape& marker, const CuboParams& p, float wall) {
    marker.SetBorderColor(p.r1.Value());
    marker.SetBorderStyle(1);
    marker.SetBorderWidth(1);
    marker.SetBackStyle(0);
    marker.SetLeft(p.Ix + p.Lx);
    marker.SetTop(p.Iy + p.Ay + 2 * wall);
    marker.SetHeight(p.Ly - 2 * wall);
    marker.SetWidth(wall);
}

/// The top face's receding and back edges (lifted by h) and the right face's back edges.
void DrawBackEdges(PictureBox& caixa, const CuboParams& p, float h) {
    const Colour r1 = p.r1.Value(), r2 = p.r2.Value();
    caixa.Line(p.Ix, p.Iy + p.Ay, p.Ix + p.Ax, p.Iy - h, r2);
    caixa.Line(p.Ix + p.Ax, p.Iy - h, p.Ix + p.Ax + p.Lx, p.Iy - h, r2);
    caixa.Line(p.Ix + p.Lx, p.Iy + p.Ay, p.Ix + p.Ax + p.Lx, p.Iy - h, r2);
    caixa.Line(p.Ix + p.Ax + p.Lx, p.Iy - h, p.Ix + p.Ax + p.Lx, p.Iy + p.Ly, r1);
    caixa.Line(p.Ix + p.Lx, p.Iy + p.Ay + p.Ly, p.Ix + p.Ax + p.Lx, p.Iy + p.Ly, r1);
}

/// The three edges that meet at the hidden back-bottom-left corner, with the thin pen.
void DrawHiddenEdges(PictureBox& caixa, const CuboParams& p) {
    const Colour r1 = p.r1.Value();
    caixa.SetDrawWidth(p.Lint);
    caixa.SetDrawStyle(InsideSolid);
    caixa.Line(p.Ix, p.Iy + p.Ay + p.Ly, p.Ix + p.Ax, p.Iy + p.Ly, r1);
    caixa.Line(p.Ix + p.Ax, p.Iy + p.Ly, p.Ix + p.Ax, p.Iy, r1);
    caixa.Line(p.Ix + p.Ax, p.Iy + p.Ly, p.Ix + p.Ax + p.Lx, p.Iy + p.Ly, r1);
}

/// The faces, each from a seed point inside it.
void FillFaces(PictureBox& caixa, const CuboParams& p) {
    caixa.SetFillColor(p.r3.Value());
    FillFace(caixa, p.Ix + p.Ax + 0.1f * p.Lx, p.Iy + 0.95f * p.Ly);
    FillFace(caixa, p.Ix + p.Ax + 0.2f * p.Lx, p.Iy + 0.5f * p.Ay);
    FillFace(caixa, p.Ix + 0.7f * p.Ax, p.Iy + 0.7f * p.Ay);
    caixa.SetFillColor(p.r4.Value());
    FillFace(caixa, p.Ix + p.Lx + 0.5f * p.Ax, p.Iy + 0.95f * p.Ly);
    caixa.SetFillColor(p.r5.Value());
    FillFace(caixa, p.Ix + p.Lx + 0.5f * p.Ax, p.Iy + p.Ly + 0.2f * p.Ay);
    caixa.SetFillColor(p.r6.Value());
    FillFace(caixa, p.Ix + 0.5f * p.Ax, p.Iy + p.Ly);
    FillFace(caixa, p.Ix + p.Ax, p.Iy + p.Ly + 0.5f * p.Ay);
}

} // namespace

void CCubo::Cubo(SceneView& Frm, PictureBox& Caixa, const CuboParams& p) const {
    const float wall = Frm.Sim.K.WallThickness;

    Caixa.SetFillStyle(0);
    Caixa.SetDrawWidth(p.Lext);
    Caixa.SetDrawStyle(0);

    DrawFrontFace(Caixa, p);
    PlaceMarker(Frm.shpCara, p, wall);
    // A shallow box would hide its top face behind the front top edge; lifting the back top
    // edge keeps a visible strip.
    DrawBackEdges(Caixa, p, p.Ay < 40 ? 4 * wall : 0);
    DrawHiddenEdges(Caixa, p);
    FillFaces(Caixa, p);
}

} // namespace velmora::simulation
