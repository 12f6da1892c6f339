#pragma once
#include "toolkit/colour.h"

#include <cstdint>

namespace velmora::simulation {

class Solubilitat;

/// The border of a marked ion. A circle is marked exactly when its border has this colour;
/// there is no other record of marks, so a mark stays with its circle through motion,
/// dissolution and rejoining until a marking command or a rebuild changes it.
inline constexpr toolkit::Colour MarkedBorderColour = toolkit::Rgb(255, 255, 0);

/// Width in pixels of a marked border: DiameterScale x 2, rounded (halves to even), so 2, 3
/// and 4 for the diameter ratios 1, 1.5 and 2.
std::int16_t MarkedBorderWidth(float diameterScale);

/// The first ion of the movable layer, in index order, whose square of side Diameter at its
/// circle's top-left corner (IonLeft, IonTop) holds the point (x, y) in twips of the scene;
/// -1 when none does. The base layer is never found.
int IonAt(const Solubilitat& w, float x, float y);

/// "D'una en una": switches the one-by-one mode (MarkSingleMode and its check mark) on or off.
void AccionsMarcarUna_Click(Solubilitat& w);

/// "Totes les del Sòlid": marks every ion of the movable layer now in the crystal and checks
/// the entry; used again, gives those now in the crystal the unmarked border and removes the
/// check mark. Ions that change phase afterwards keep their border.
void AccionsMarcarS_Click(Solubilitat& w);

/// "Totes les de la dissolució": the same for the ions now dissolved.
void AccionsMarcarL_Click(Solubilitat& w);

/// "Totes a color predeterminat": every ion of the movable layer gets the unmarked border and
/// the three marking modes go off with their check marks.
void AccionsMarcarTotesPre_Click(Solubilitat& w);

/// A mouse button pressed in the scene (any button; the shift state is ignored), at x, y twips
/// of the scene: in one-by-one mode the ion under the pointer (IonAt) changes from marked to
/// unmarked or back; otherwise nothing happens.
void Caja_MouseDown(Solubilitat& w, int button, int shift, float x, float y);

} // namespace velmora::simulation
