#include "simulation/chemistry/ion_sizes.h"
#include "simulation/scene/c_solido.h"
#include "simulation/scene/crystal.h"
#include "simulation/state/shared_kinetics.h"
#include "simulation/ui/solubilitat.h"
#include "tests/fakes/fake_services.h"
#include "tests/simulation/scene_builder.h"
#include "tests/simulation/scene_window.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace velmora::simulation {
namespace {

using toolkit::Control;
using toolkit::Rgb;

/// A loaded window with a hand-made scene: Diameter 100 (lattice step 95), the back of the box
/// 1000 deep, a receding edge of 200 at 45 degrees, anchors (300, 5000, 250) and cation shifts
/// 10 (x, z) and 20 (y). Only element 0 of the circle array exists, as after a scene clear.
struct LatticeScene : SceneWindow {
    explicit LatticeScene(std::int16_t perSide) : SceneWindow(perSide) {
        k.PerSide = perSide;
        k.IonCount = static_cast<std::int16_t>(perSide * perSide);
        k.SpacingFactor = 1;
        k.Diameter = 100;
        k.BoxDepth = 1100;
        k.DepthLength = 200;
        k.DepthAngle = static_cast<float>(std::atan(1.0));
        w.CrystalX = 300;
        w.CrystalY = 5000;
        w.CrystalZ = 250;
        w.AnionDiameter = 120;
        w.CationDiameter = 80;
        w.CationOffsetX = 10;
        w.CationOffsetY = 20;
        w.AnionFillRGB = {0, 190, 255};
        w.CationFillRGB = {255, 100, 0};
        w.IonBorderRGB = {0, 0, 255};
    }
};

TEST(LatticeSizes, SetIonDiametersCentresTheCationInItsCell) {
    struct Case {
        const char* Name;
        float Anion, Cation;
        float MinCation, Diameter, OffsetX, OffsetY;
    };
    const Case cases[] = {
        // The cation is larger than the smallest that touches its anions: it sets the step.
        {"potassium chloride", 126.7f, 93.1f, 52.4538f, 109.9f, 16.8f, 16.8f},
        {"potassium iodide at 2:1", 302.4f, 186.2f, 125.1936f, 244.3f, 58.1f, 58.1f},
        // A cation smaller than 0.414 anions rattles in its cell: the step and the x shift
        // follow the smallest touching cation, the y shift the drawn one.
        {"small cation", 300, 100, 124.2f, 212.1f, 87.9f, 100},
        {"equal sizes", 100, 100, 41.4f, 100, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        BareModel m;
        ModelState& w = m.state;
        const SharedKinetics& k = m.k;
        w.AnionDiameter = c.Anion;
        w.CationDiameter = c.Cation;
        SetIonDiameters(m.sim);
        EXPECT_NEAR(w.MinCationDiameter, c.MinCation, 1e-3);
        EXPECT_NEAR(k.Diameter, c.Diameter, 1e-3);
        EXPECT_NEAR(w.CationOffsetX, c.OffsetX, 1e-3);
        EXPECT_NEAR(w.CationOffsetY, c.OffsetY, 1e-3);
        EXPECT_EQ(w.AnionDiameter, c.Anion) << "the drawn sizes stay";
        EXPECT_EQ(w.CationDiameter, c.Cation);
    }
}

// Sites of a few ions, by hand: anion columns start at x 300 and depth rows at z 250, 95 apart;
// a cation is shifted 10 in x and z and 20 down; the upper layer lies at y 4900, the base at
// 5000. Kinds follow the index's parity over the whole table, so the base layer, which starts
// at the odd index IonCount, puts a cation under the upper layer's first anion.
TEST(LatticeLayout, IonsSitOnTheirSitesWithAlternatingKinds) {
    struct Site {
        int Index;
        std::int16_t Kind;
        float X, Y, Z;
    };
    struct Case {
        const char* Name;
        std::int16_t PerSide;
        std::vector<Site> Sites;
    };
    const Case cases[] = {
        {"7 a side",
         7,
         {
             {0, 1, 300, 4900, 250},  // front row, column 0
             {1, 2, 405, 4920, 260},  // column 1
             {7, 2, 310, 4920, 355},  // second depth row, column 0
             {48, 1, 870, 4900, 820}, // last upper ion: column 6, depth row 6
             {49, 2, 310, 5020, 260}, // first base ion, under ion 0
             {97, 2, 880, 5020, 830}, // last base ion, under ion 48
         }},
        {"15 a side",
         15,
         {
             {0, 1, 300, 4900, 250},
             {15, 2, 310, 4920, 355},
             {16, 1, 395, 4900, 345},
             {224, 1, 1630, 4900, 1580},
             {225, 2, 310, 5020, 260},
             {449, 2, 1640, 5020, 1590},
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        LatticeScene s(c.PerSide);
        BuildCrystal(s.w);
        for (const Site& site : c.Sites) {
            SCOPED_TRACE(site.Index);
            const auto i = static_cast<std::size_t>(site.Index);
            EXPECT_EQ(s.k.IonKind[i], site.Kind);
            EXPECT_FLOAT_EQ(s.k.IonX[i], site.X);
            EXPECT_FLOAT_EQ(s.k.IonY[i], site.Y);
            EXPECT_FLOAT_EQ(s.k.IonZ[i], site.Z);
            // z / 1000 of the 200-twip edge at 45 degrees, up and to the right.
            const float shift = site.Z / 1000 * 200 * 0.70710678f;
            EXPECT_NEAR(s.k.IonLeft[i], site.X + shift, 1e-3);
            EXPECT_NEAR(s.k.IonTop[i], site.Y - shift, 1e-3);
            EXPECT_EQ(s.w.Cercle[site.Index].Left(), s.k.IonLeft[i]);
            EXPECT_EQ(s.w.Cercle[site.Index].Top(), s.k.IonTop[i]);
        }

        const int ions = c.PerSide * c.PerSide;
        EXPECT_EQ(s.w.Cercle.UBound(), 2 * ions - 1);
        int anions = 0;
        for (int n = 0; n < 2 * ions; ++n) {
            const auto i = static_cast<std::size_t>(n);
            ASSERT_EQ(s.k.IonKind[i], n % 2 == 0 ? 1 : 2) << n;
            EXPECT_EQ(s.k.IonState[i], True) << n;
            EXPECT_EQ(s.k.SiteVacancy[i], 0) << n;
            EXPECT_TRUE(s.w.Cercle[n].Visible()) << n;
            if (n < ions) {
                anions += s.k.IonKind[i] == 1;
                EXPECT_NE(s.k.IonKind[i + static_cast<std::size_t>(ions)], s.k.IonKind[i])
                    << "the base ion under " << n << " is of the other kind";
            }
        }
        EXPECT_EQ(anions, (ions + 1) / 2) << "the movable layer holds one anion more";
        EXPECT_EQ(s.k.IonState[static_cast<std::size_t>(2 * ions)], 0) << "nothing beyond";
    }
}

// Element 0 may come back from a scene clear with a mark on it (a thick yellow border); every
// circle of a new crystal still starts unmarked, in its kind's solid fill and size.
TEST(LatticeLayout, EveryCircleStartsUnmarkedInItsKindsColourAndSize) {
    LatticeScene s(7);
    s.w.Cercle[0].SetBorderColor(Rgb(255, 255, 0));
    s.w.Cercle[0].SetBorderWidth(4);
    BuildCrystal(s.w);
    for (int n = 0; n < 98; ++n) {
        SCOPED_TRACE(n);
        const toolkit::Shape& circle = s.w.Cercle[n];
        const bool anion = n % 2 == 0;
        EXPECT_EQ(circle.FillColor(), anion ? Rgb(0, 190, 255) : Rgb(255, 100, 0));
        EXPECT_EQ(circle.FillStyle(), 0) << "solid, so the fill shows";
        EXPECT_EQ(circle.BorderColor(), Rgb(0, 0, 255));
        EXPECT_EQ(circle.BorderWidth(), 1);
        EXPECT_NE(circle.BorderStyle(), 0) << "the border is drawn";
        EXPECT_EQ(circle.Width(), anion ? 120 : 80);
        EXPECT_EQ(circle.Height(), circle.Width());
    }
}

// Each circle goes to the back when it is placed: the last placed (the base layer's last ion)
// is drawn first, ion 0 last among the circles, and the scene's labels and marker stay in
// front of the whole crystal.
TEST(LatticeLayout, LaterCirclesLieBehindEarlierOnesAndBehindTheLabels) {
    LatticeScene s(7);
    BuildCrystal(s.w);
    const std::vector<Control*> order = s.w.Children(&s.w.Caja);
    ASSERT_GE(order.size(), 98u);
    for (int pos = 0; pos < 98; ++pos) {
        EXPECT_EQ(order[static_cast<std::size_t>(pos)], &s.w.Cercle[97 - pos]) << pos;
    }
    for (std::size_t pos = 98; pos < order.size(); ++pos) {
        EXPECT_NE(order[pos]->Name(), "Cercle") << pos;
    }
}

TEST(LatticeLayout, BuildKeepsBothAnchorsAndSetsTheCrystalMenus) {
    LatticeScene s(7);
    s.w.mnuEines.SetEnabled(false);
    s.w.AccionsCongelar.SetEnabled(true);
    BuildCrystal(s.w);
    ASSERT_NE(s.w.UpperLattice, nullptr);
    ASSERT_NE(s.w.BaseLattice, nullptr);
    EXPECT_EQ(s.w.UpperLattice->XB, 300);
    EXPECT_EQ(s.w.UpperLattice->YB, 4900) << "one Diameter above the base layer";
    EXPECT_EQ(s.w.UpperLattice->ZB, 250);
    EXPECT_EQ(s.w.BaseLattice->YB, 5000);
    EXPECT_TRUE(s.w.mnuEines.Enabled());
    EXPECT_FALSE(s.w.AccionsCongelar.Enabled());
}

// Appending goes on after the highest element; only an array holding element 0 alone reuses it.
TEST(LatticeLayout, CreaBolesAppendsAfterTheHighestCircle) {
    LatticeScene s(7);
    CSolido layer;
    layer.Crea_Boles(s.w.Scene, 3);
    EXPECT_EQ(s.w.Cercle.UBound(), 2) << "element 0 is the first circle";
    layer.Crea_Boles(s.w.Scene, 4);
    EXPECT_EQ(s.w.Cercle.UBound(), 6);
    for (int b = 1; b <= 6; ++b) {
        EXPECT_FALSE(s.w.Cercle[b].Visible()) << b;
        EXPECT_EQ(s.k.IonState[static_cast<std::size_t>(b)], True) << b;
    }
}

} // namespace
} // namespace velmora::simulation
