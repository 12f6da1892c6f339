#pragma once
#include "toolkit/colour.h"

#include <cstdint>

namespace velmora::toolkit {
class PictureBox;
}

namespace velmora::simulation {

struct SceneView;

/// One box of the vessel: its front face runs from (Ix, Iy + Ay) to (Ix + Lx, Iy + Ay + Ly)
/// and its back face is that rectangle moved by (+Ax, -Ay), so (Ix, Iy) is the back face's
/// top-left corner. Lengths are twips in Caixa's coordinates. Lext and Lint are the pen widths
/// in pixels of the visible and the hidden edges. The colours (components 0 to 255) are r1
/// outline, r2 top edges, r3 back wall and top face, r4 right face, r5 right part of the bottom
/// face, r6 left and bottom face.
struct CuboParams {
    float Lx = 0, Ly = 0, Ix = 0, Iy = 0, Ax = 0, Ay = 0;
    std::int16_t Lext = 0, Lint = 0;
    toolkit::RgbTriplet r1, r2, r3, r4, r5, r6;
};

/// Draws one box of the vessel in oblique projection: its visible and hidden edges, the thin
/// marker shape along its front right edge, and its flood-filled faces. It keeps no state
/// between calls; the main window holds two, one for the air part and one for the solution.
class CCubo {
  public:
    /// Draws the box of `p` into Caixa. When Ay < 40 the back top edge and the top ends of the
    /// receding edges rise by 4 * WallThickness, so a shallow box still shows its top face; the
    /// hidden back-left edge keeps ending at Iy. The marker shape shpCara of Frm is moved
    /// beside the front right edge. Each face is filled from a seed point by a surface fill of
    /// the seed's colour. Caixa is not cleared; it is left with pen width Lint, the
    /// inside-solid pen style and fill colour r6.
    void Cubo(SceneView& Frm, toolkit::PictureBox& Caixa, const CuboParams& p) const;
};

} // namespace velmora::simulation
