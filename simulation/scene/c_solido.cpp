#include "simulation/scene/c_solido.h"

#include "simulation/kinetics/ion_motion.h"
#include "simulation/ui/solubilitat.h"

#include <cassert>

namespace velmora::simulation {

void CSolido::Crea_Boles(Solubilitat& Frm, std::int16_t Num) {
    int start = Frm.Cercle.UBound();
    if (start > 0) {
        ++start;
    }
    for (int b = start; b < start + Num; ++b) {
        assert(b < IonTableSize);
        if (b > 0) {
            Frm.Cercle.Load(b);
        }
        Frm.K.IonState[static_cast<std::size_t>(b)] = True;
    }
}

void CSolido::Vibracio_Boles(Solubilitat& Frm, float Dian, float Diap, float dAjustX, float dAjusty,
                             std::int16_t NB0, std::int16_t Nx, std::int16_t Ny, std::int16_t Nz,
                             std::int16_t cf1, std::int16_t cf2, std::int16_t cf3, std::int16_t cc1,
                             std::int16_t cc2, std::int16_t cc3, std::int16_t df1, std::int16_t df2,
                             std::int16_t df3, std::int16_t dc1, std::int16_t dc2,
                             std::int16_t dc3) {
    SharedKinetics& k = Frm.K;
    // The step is double precision; every stored value is single.
    const double step = static_cast<double>(k.SpacingFactor * k.Diameter) * 1.9 / 2;
    const int perDepthRow = Nx * Ny;

    for (int i = 0; i < Nz; ++i) {
        for (int j = 0; j < perDepthRow; ++j) {
            const int n = j + NB0 + Nx * i * Ny;
            assert(n >= 0 && n < IonTableSize && Frm.Cercle.Exists(n));
            const auto at = static_cast<std::size_t>(n);
            toolkit::Shape& circle = Frm.Cercle[n];
            float ax = 0, ay = 0, size = Dian;
            toolkit::Colour fill = toolkit::Rgb(cf1, cf2, cf3);
            toolkit::Colour border = toolkit::Rgb(cc1, cc2, cc3);
            if (n % 2 == 0) {
                k.IonKind[at] = 1;
            } else {
                k.IonKind[at] = 2;
                ax = dAjustX;
                ay = dAjusty;
                size = Diap;
                fill = toolkit::Rgb(df1, df2, df3);
                border = toolkit::Rgb(dc1, dc2, dc3);
            }
            k.SiteVacancy[at] = 0;
            // A solid fill shows the kind's colour over the circle's opaque background; the
            // border is a drawn solid line, and a new circle always starts unmarked (width 1,
            // whatever element 0 was copied with).
            circle.SetFillStyle(0);
            circle.SetFillColor(fill);
            circle.SetBorderStyle(1);
            circle.SetBorderColor(border);
            circle.SetBorderWidth(1);
            circle.SetHeight(size);
            circle.SetWidth(size);

            const int column = j % Nx;
            const int row = j / Nx;
            k.IonX[at] = static_cast<float>(column * step + (ax + XB));
            k.IonY[at] = static_cast<float>((ay + YB) - row * step);
            k.IonZ[at] = static_cast<float>((ax + ZB) + (i % Nz) * step);
            // The same projection as every moving ion's, so a site looks the same whether the
            // ion was built there or rejoined it.
            ProjectIon(Frm, static_cast<std::int16_t>(n));
            Frm.ZOrder(circle, 1);
            circle.SetVisible(true);
        }
    }
}

} // namespace velmora::simulation
