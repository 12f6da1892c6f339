#pragma once
#include <cstdint>

namespace velmora::simulation {

class Solubilitat;

/// One horizontal layer of the crystal: it appends the layer's circles to the window's circle
/// array and gives each of them its kind, colours, size and lattice position.
class CSolido {
  public:
    /// The layer's anchor in box coordinates (twips): x of the first column, y of the layer,
    /// z of the front row. The ion motion reads the upper layer's anchor to put a rejoining ion
    /// back on its site.
    float XB = 0, YB = 0, ZB = 0;

    /// Appends Num circles to Frm.Cercle, right after its highest element; when only element 0
    /// is loaded, element 0 becomes the first of them. Every new circle starts invisible and
    /// its ion is marked bound (IonState -1).
    void Crea_Boles(Solubilitat& Frm, std::int16_t Num);

    /// Places Nz depth rows of Nx x Ny ions, indices NB0 onwards (n = j + NB0 + Nx * i * Ny for
    /// depth row i and in-row position j). Even indices are kind 1 (diameter Dian, fill cf,
    /// border cc), odd ones kind 2 (diameter Diap, fill df, border dc), shifted by dAjustX in x
    /// and z and by dAjusty in y so that they sit centred in their cell. The lattice step is
    /// 0.95 * SpacingFactor * Diameter; rows of a layer go upwards. Writes positions, kinds,
    /// vacancies (0) and projected positions, then shows each circle at the back of the scene's
    /// stacking order, so later circles lie behind earlier ones and every other control of the
    /// scene stays in front of the crystal. Colour components are 0 to 255.
    void Vibracio_Boles(Solubilitat& Frm, float Dian, float Diap, float dAjustX, float dAjusty,
                        std::int16_t NB0, std::int16_t Nx, std::int16_t Ny, std::int16_t Nz,
                        std::int16_t cf1, std::int16_t cf2, std::int16_t cf3, std::int16_t cc1,
                        std::int16_t cc2, std::int16_t cc3, std::int16_t df1, std::int16_t df2,
                        std::int16_t df3, std::int16_t dc1, std::int16_t dc2, std::int16_t dc3);
};

} // namespace velmora::simulation
