#include "simulation/ui/layout.h"

#include "simulation/ui/solubilitat.h"
#include "tests/simulation/scene_window.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace velmora::simulation {
namespace {

using toolkit::Control;
using toolkit::Rgb;

constexpr float Scales[] = {1.0f, 0.78125f, 1.125f};

/// The main window laid out as its load step does it, at one display scale.
struct LaidOut : SceneWindow {
    explicit LaidOut(float scale)
        : SceneWindow(SceneOptions().AtScale(scale).Until(SceneStage::LaidOut)) {}
};

/// A control's place and size in twips.
struct Box {
    float Left, Top, Height, Width;
};

/// A control's name and where it stands; a font of 0 leaves its font out.
struct Placed {
    const char* Name;
    Box At;
    float Font = 0;
};

/// The control stands at `box` times `scale`.
void ExpectBox(const Control& ctl, const Box& box, float scale = 1.0f) {
    EXPECT_EQ(ctl.Left(), box.Left * scale);
    EXPECT_EQ(ctl.Top(), box.Top * scale);
    EXPECT_EQ(ctl.Height(), box.Height * scale);
    EXPECT_EQ(ctl.Width(), box.Width * scale);
}

TEST(Layout, SceneGlobalsAndWindowFontFollowTheScale) {
    struct Case {
        float Scale, SceneHeight, BaseDiameter, WallThickness, WindowFont;
    };
    const Case cases[] = {
        {1.0f, 10000, 140, 10, 12},
        {0.78125f, 7812.5f, 109.375f, 7.8125f, 9.375f},
        {1.125f, 11250, 157.5f, 11.25f, 13.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Scale);
        LaidOut l(c.Scale);
        EXPECT_EQ(l.k.SceneHeight, c.SceneHeight);
        EXPECT_EQ(l.k.BaseDiameter, c.BaseDiameter);
        EXPECT_EQ(l.k.WallThickness, c.WallThickness);
        EXPECT_EQ(l.w.Font().Size, c.WindowFont);
    }
}

// Every control with a fixed box lands at its working place times the scale; controls inside
// the solubility panel and the chronometer panel keep their design places in the container's
// coordinates, scaled with it. A font of 0 means the control's font is not part of the layout.
TEST(Layout, FixedBoxesLandAtTheirWorkingPlacesTimesTheScale) {
    const Placed cases[] = {
        {"frSolubilitat", {10560, 50, 2300, 4575}, 12},
        {"lblPropietats", {10400, 7730, 3400, 4800}, 13},
        {"lblTempMax", {11000, 2800, 650, 1560}, 10},
        {"lblTempMin", {11000, 7000, 650, 1560}, 10},
        {"picCrono", {12100, 4600, 1500, 3000}, 0},
        {"shpTermo2", {10550, 3530, 1600, 80}, 0},
        {"shpTermo1", {10550, 5520, 1600, 80}, 0},
        {"shpTermo0", {10470, 6690, 700, 240}, 0},
        {"txtNombreP", {12640, 2500, 380, 2500}, 10},
        {"txtNombreSNeg", {12850, 2900, 380, 2300}, 10},
        {"txtNombreSPos", {12850, 3300, 380, 2300}, 10},
        {"txtNombreLNeg", {12850, 3700, 380, 2300}, 10},
        {"txtNombreLPos", {12850, 4100, 380, 2300}, 10},
        {"VScrollTemp", {11150, 3400, 3500, 480}, 0},
        {"lblg", {2040, 240, 600, 1170}, 9.75f},
        {"lblmol", {3360, 240, 600, 1170}, 9.75f},
        {"lblA", {240, 840, 360, 1905}, 9.75f},
        {"lblB", {240, 1320, 360, 1860}, 9.75f},
        {"lblC", {240, 1800, 360, 1860}, 9.75f},
        {"txtAg", {2040, 840, 375, 1215}, 9.75f},
        {"txtBg", {2040, 1320, 375, 1215}, 9.75f},
        {"txtCg", {2040, 1800, 375, 1215}, 9.75f},
        {"txtAmol", {3360, 840, 375, 1095}, 9.75f},
        {"txtBmol", {3360, 1320, 375, 1095}, 9.75f},
        {"txtCmol", {3360, 1800, 375, 1095}, 9.75f},
        {"lblMinuts", {240, 480, 555, 570}, 18},
        {"lblSegons", {960, 480, 555, 570}, 18},
        {"lblCent", {1680, 480, 555, 570}, 18},
        {"cmdIniciCrono", {2400, 960, 375, 375}, 0},
        {"cmdTancarCrono", {2280, 0, 255, 735}, 8.25f},
    };
    for (float s : Scales) {
        LaidOut l(s);
        for (const Placed& c : cases) {
            SCOPED_TRACE(std::string(c.Name) + " at " + std::to_string(s));
            const Control& ctl = l.Get(c.Name);
            ExpectBox(ctl, c.At, s);
            if (c.Font != 0) {
                EXPECT_EQ(ctl.Font().Size, c.Font * s);
            }
        }
    }
}

TEST(Layout, ScaledPlacesMatchTheFiguresTheWindowIsDesignedFor) {
    const std::pair<float, Placed> cases[] = {
        {0.78125f, {"frSolubilitat", {8250, 39.0625f, 1796.875f, 3574.21875f}}},
        {1.125f, {"VScrollTemp", {12543.75f, 3825, 3937.5f, 540}}},
    };
    for (const auto& [scale, c] : cases) {
        SCOPED_TRACE(c.Name);
        LaidOut l(scale);
        ExpectBox(l.Get(c.Name), c.At);
    }
}

// Auto-size labels take their place and font from the layout but their size from their text:
// the size written by the layout never survives.
TEST(Layout, AutoSizeLabelsMeasureThemselvesAtTheScaledFont) {
    struct Case {
        const char* Name;
        float Left, Top, Font;
    };
    const Case cases[] = {
        {"lblDS1", 100, 9300, 12},        {"lblDS2", 100, 9000, 12},
        {"lblRadionic", 13000, 6200, 10}, {"lblCl", 13800, 6500, 10},
        {"lblBr", 13800, 6750, 10},       {"lblI", 13800, 7000, 10},
        {"lblK", 13800, 7250, 10},        {"lblTermo", 10700, 5400, 10},
        {"lblTempus", 480, 0, 9.75f},     {"lblMinSeg", 240, 1080, 8.25f},
    };
    for (float s : Scales) {
        LaidOut l(s);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.Name) + " at " + std::to_string(s));
            const Control& ctl = l.Get(c.Name);
            EXPECT_EQ(ctl.Left(), c.Left * s);
            EXPECT_EQ(ctl.Top(), c.Top * s);
            EXPECT_EQ(ctl.Font().Size, c.Font * s);
            const toolkit::TextSize measured = l.fx.Metrics.Measure(ctl.Font(), ctl.Caption());
            EXPECT_EQ(ctl.Width(), measured.Width);
            EXPECT_EQ(ctl.Height(), measured.Height);
        }
    }
}

TEST(Layout, RadiusCaptionsAreWrittenOnceAndNotRewrittenByScaling) {
    struct Case {
        const char* Name;
        const char* Caption;
    };
    const Case cases[] = {
        {"lblCl", "Cl:   1.81"},
        {"lblBr", "Br:   1.95"},
        {"lblI", "I  :    2.16"},
        {"lblK", "K :   1.33"},
    };
    for (float s : Scales) {
        LaidOut l(s);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.Name) + " at " + std::to_string(s));
            EXPECT_EQ(l.Get(c.Name).Caption(), c.Caption);
        }
    }
}

// The scene's left edge and size, and the shapes inside it, are the scene set-up's business;
// the hidden helper circle is never laid out.
TEST(Layout, SceneBoxAndItsShapesKeepTheirDesignBoxes) {
    struct Case {
        const char* Name;
        Box At;
    };
    const Case cases[] = {
        {"shpCara", {840, 600, 2415, 375}},
        {"CercleAux", {600, 7440, 255, 255}},
    };
    for (float s : Scales) {
        SCOPED_TRACE(s);
        LaidOut l(s);
        EXPECT_EQ(l.w.Caja.Left(), 1080);
        EXPECT_EQ(l.w.Caja.Width(), 6015);
        EXPECT_EQ(l.w.Caja.Height(), 6015);
        EXPECT_EQ(l.w.Caja.Top(), 200 * s);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.Name);
            ExpectBox(l.Get(c.Name), c.At);
        }
    }
}

TEST(Layout, SceneAndItsLabelsTakeTheSceneBackgroundOthersTheWindows) {
    struct Case {
        const char* Name;
        toolkit::Colour Back;
    };
    const toolkit::Colour scene = Rgb(255, 255, 200);
    const toolkit::Colour window = Rgb(220, 255, 255);
    const Case cases[] = {
        {"Caja", scene},           {"lblDS1", scene},       {"lblDS2", scene},
        {"lblPropietats", window}, {"lblRadionic", window}, {"lblCl", window},
        {"lblBr", window},         {"lblI", window},        {"lblK", window},
        {"lblTempMax", window},    {"lblTempMin", window},
    };
    LaidOut l(1.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(l.Get(c.Name).BackColor(), c.Back);
    }
}

} // namespace
} // namespace velmora::simulation
