#pragma once
#include <cstdint>

namespace velmora::toolkit {
class PictureBox;
}

namespace velmora::simulation {

class Solubilitat;

/// Draws one box of the vessel in oblique projection: its visible and hidden edges, the thin
/// marker shape along its front right edge, and its flood-filled faces. It keeps no state
/// between calls; the main window holds two, one for the air part and one for the solution.
class CCubo {
  public:
    /// Draws the box whose front face runs from (Ix, Iy + Ay) to (Ix + Lx, Iy + Ay + Ly) and
    /// whose back face is that rectangle moved by (+Ax, -Ay): (Ix, Iy) is the back face's
    /// top-left corner. Lengths are twips in Caixa's coordinates. Lext and Lint are the pen
    /// widths in pixels of the visible and the hidden edges. The colour triplets (components
    /// 0 to 255) are r1 outline, r2 top edges, r3 back wall and top face, r4 right face, r5
    /// right part of the bottom face, r6 left and bottom face.
    ///
    /// When Ay < 40 the back top edge and the top ends of the receding edges rise by
    /// 4 * WallThickness, so a shallow box still shows its top face; the hidden back-left edge
    /// keeps ending at Iy. The marker shape shpCara of Frm is moved beside the front right
    /// edge. Each face is filled from a seed point by a surface fill of the seed's colour.
    /// Caixa is not cleared; it is left with pen width Lint, the inside-solid pen style and
    /// fill colour r6.
    void Cubo(Solubilitat& Frm, toolkit::PictureBox& Caixa, float Lx, float Ly, float Ix, float Iy,
              float Ax, float Ay, std::int16_t Lext, std::int16_t Lint, std::int16_t r11,
              std::int16_t r12, std::int16_t r13, std::int16_t r21, std::int16_t r22,
              std::int16_t r23, std::int16_t r31, std::int16_t r32, std::int16_t r33,
              std::int16_t r41, std::int16_t r42, std::int16_t r43, std::int16_t r51,
              std::int16_t r52, std::int16_t r53, std::int16_t r61, std::int16_t r62,
              std::int16_t r63) const;
};

} // namespace velmora::simulation
