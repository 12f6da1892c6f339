#include "simulation/scene/c_solido.h"

#include "simulation/scene/scene_view.h"

#include <cassert>

namespace velmora::simulation {

void CSolido::Crea_Boles(SceneView& Frm, std::int16_t Num) {
    int start = Frm.Cercle.UBound();
    if (start > 0) {
        ++start;
    }
    for (int b = start; b < start + Num; ++b) {
        assert(b < IonTableSize);
        if (b > 0) {
            Frm.Cercle.Load(b);
        }
        Frm.Sim.K.IonState[static_cast<std::size_t>(b)] = True;
    }
}

void CSolido::Vibracio_Boles(SceneView& Frm, const VibracioParams& p) {
    const SharedKinetics& k = Frm.Sim.K;
    PlaceLattice(Frm.Sim, *this, p.Cells);

    const LatticeCells& c = p.Cells;
    const int count = c.Nx * c.Ny * c.Nz;
    for (int n = c.NB0; n < c.NB0 + count; ++n) {
        assert(n >= 0 && n < IonTableSize && Frm.Cercle.Exists(n));
        const auto at = static_cast<std::size_t>(n);
        const bool anion = n % 2 == 0;
        toolkit::Shape& circle = Frm.Cercle[n];
        const float size = anion ? p.Dian : p.Diap;
        // A solid fill shows the kind's colour over the circle's opaque background; the
        // border is a drawn solid line, and a new circle always starts unmarked (width 1,
        // whatever element 0 was copied with).
        circle.SetFillStyle(0);
        circle.SetFillColor((anion ? p.cf : p.df).Value());
        circle.SetBorderStyle(1);
        circle.SetBorderColor((anion ? p.cc : p.dc).Value());
        circle.SetBorderWidth(1);
        circle.SetHeight(size);
        circle.SetWidth(size);
        circle.Move(k.IonLeft[at], k.IonTop[at]);
        Frm.Window.ZOrder(circle, 1);
        circle.SetVisible(true);
    }
}

} // namespace velmora::simulation
