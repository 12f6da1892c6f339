#pragma once

namespace velmora::simulation {

struct SceneView;
class CSolido;

/// Builds both layers of the crystal on the anchors that the vessel drawing computed
/// (CrystalX, CrystalY, CrystalZ): `upper` holds the movable ions 0 to IonCount - 1 one
/// Diameter * SpacingFactor above `base`, which holds ions IonCount to 2 * IonCount - 1. Since
/// IonCount is odd the base layer starts with the other kind, so every ion of the upper layer
/// lies over one of the opposite kind. The circle array must hold only element 0, which
/// becomes ion 0. The model keeps the upper layer's anchor (UpperAnchor) for rejoining ions.
void PlaceCrystal(SceneView& v, CSolido& upper, CSolido& base);

} // namespace velmora::simulation
