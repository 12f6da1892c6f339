#include "simulation/scene/c_cubo.h"

#include "simulation/ui/solubilitat.h"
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

} // namespace

void CCubo::Cubo(Solubilitat& Frm, PictureBox& Caixa, float Lx, float Ly, float Ix, float Iy,
                 float Ax, float Ay, std::int16_t Lext, std::int16_t Lint, std::int16_t r11,
                 std::int16_t r12, std::int16_t r13, std::int16_t r21, std::int16_t r22,
                 std::int16_t r23, std::int16_t r31, std::int16_t r32, std::int16_t r33,
                 std::int16_t r41, std::int16_t r42, std::int16_t r43, std::int16_t r51,
                 std::int16_t r52, std::int16_t r53, std::int16_t r61, std::int16_t r62,
                 std::int16_t r63) const {
    const Colour r1 = toolkit::Rgb(r11, r12, r13);
    const Colour r2 = toolkit::Rgb(r21, r22, r23);
    const Colour r3 = toolkit::Rgb(r31, r32, r33);
    const Colour r4 = toolkit::Rgb(r41, r42, r43);
    const Colour r5 = toolkit::Rgb(r51, r52, r53);
    const Colour r6 = toolkit::Rgb(r61, r62, r63);
    const float wall = Frm.K.WallThickness;

    Caixa.SetFillStyle(0);
    Caixa.SetDrawWidth(Lext);
    Caixa.SetDrawStyle(0);

    // A shallow box would hide its top face behind the front top edge; lifting the back top
    // edge keeps a visible strip.
    const float h = Ay < 40 ? 4 * wall : 0;

    Caixa.Line(Ix, Iy + Ay, Ix + Lx, Iy + Ay, r2);
    Caixa.Line(Ix, Iy + Ay, Ix, Iy + Ay + Ly, r1);
    Caixa.Line(Ix, Iy + Ay + Ly, Ix + Lx, Iy + Ay + Ly, r1);
    Caixa.Line(Ix + Lx, Iy + Ay, Ix + Lx, Iy + Ay + Ly, r1);

    toolkit::Shape& marker = Frm.shpCara;
    marker.SetBorderColor(r1);
    marker.SetBorderStyle(1);
    marker.SetBorderWidth(1);
    marker.SetBackStyle(0);
    marker.SetLeft(Ix + Lx);
    marker.SetTop(Iy + Ay + 2 * wall);
    marker.SetHeight(Ly - 2 * wall);
    marker.SetWidth(wall);

    Caixa.Line(Ix, Iy + Ay, Ix + Ax, Iy - h, r2);
    Caixa.Line(Ix + Ax, Iy - h, Ix + Ax + Lx, Iy - h, r2);
    Caixa.Line(Ix + Lx, Iy + Ay, Ix + Ax + Lx, Iy - h, r2);
    Caixa.Line(Ix + Ax + Lx, Iy - h, Ix + Ax + Lx, Iy + Ly, r1);
    Caixa.Line(Ix + Lx, Iy + Ay + Ly, Ix + Ax + Lx, Iy + Ly, r1);

    Caixa.SetDrawWidth(Lint);
    Caixa.SetDrawStyle(InsideSolid);
    Caixa.Line(Ix, Iy + Ay + Ly, Ix + Ax, Iy + Ly, r1);
    Caixa.Line(Ix + Ax, Iy + Ly, Ix + Ax, Iy, r1);
    Caixa.Line(Ix + Ax, Iy + Ly, Ix + Ax + Lx, Iy + Ly, r1);

    Caixa.SetFillColor(r3);
    FillFace(Caixa, Ix + Ax + 0.1f * Lx, Iy + 0.95f * Ly);
    FillFace(Caixa, Ix + Ax + 0.2f * Lx, Iy + 0.5f * Ay);
    FillFace(Caixa, Ix + 0.7f * Ax, Iy + 0.7f * Ay);
    Caixa.SetFillColor(r4);
    FillFace(Caixa, Ix + Lx + 0.5f * Ax, Iy + 0.95f * Ly);
    Caixa.SetFillColor(r5);
    FillFace(Caixa, Ix + Lx + 0.5f * Ax, Iy + Ly + 0.2f * Ay);
    Caixa.SetFillColor(r6);
    FillFace(Caixa, Ix + 0.5f * Ax, Iy + Ly);
    FillFace(Caixa, Ix + Ax, Iy + Ly + 0.5f * Ay);
}

} // namespace velmora::simulation
