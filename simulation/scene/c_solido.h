#pragma once
#include "simulation/kinetics/lattice.h"
#include "simulation/state/model_state.h"
#include "toolkit/colour.h"

#include <cstdint>

namespace velmora::simulation {

struct SceneView;

/// How Vibracio_Boles shows a layer: the lattice cells it fills, the drawn diameters of the
/// anions (Dian) and cations (Diap) in twips, and the fill and border colours of the anions
/// (cf, cc) and cations (df, dc), components 0 to 255.
struct VibracioParams {
    float Dian = 0, Diap = 0;
    LatticeCells Cells;
    toolkit::RgbTriplet cf, cc, df, dc;
};

/// One horizontal layer of the crystal: it appends the layer's circles to the window's circle
/// array and gives each of them its kind, colours, size and lattice position. Its anchor
/// (XB, YB, ZB) is the layer's place in box coordinates.
class CSolido : public LatticeAnchor {
  public:
    /// Appends Num circles to Frm.Cercle, right after its highest element; when only element 0
    /// is loaded, element 0 becomes the first of them. Every new circle starts invisible and
    /// its ion is marked bound (IonState -1).
    void Crea_Boles(SceneView& Frm, std::int16_t Num);

    /// Places the ions of p.Cells on their sites around this layer's anchor (PlaceLattice),
    /// gives each circle its kind's diameter and colours, moves it to its projected position
    /// and shows it at the back of the scene's stacking order, so later circles lie behind
    /// earlier ones and every other control of the scene stays in front of the crystal.
    void Vibracio_Boles(SceneView& Frm, const VibracioParams& p);
};

} // namespace velmora::simulation
