/*
 * Checks how the salt, ratio, fine-tuning and particle-count commands change the ion sizes, the
 * crystal and the menu state of a loaded window. A test picks a salt first, because the salt
 * supplies the sizes that later commands scale and opens the tools menu. The commands are mostly
 * called as plain functions on the window, and one test goes through the menu entries to prove the
 * wiring. Results are read back from the window's fields, the simulation's counts and sizes, and
 * the circles of the rebuilt crystal, so a command that updates only some of these fails.
 */
#include "simulation/scene/scene_setup.h"
#include "simulation/ui/solubilitat.h"
#include "simulation/ui/substance_commands.h"
#include "tests/simulation/scene_window.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace velmora::simulation {
namespace {

using Command = void (*)(Solubilitat&);

/// A loaded main window at display scale 1 whose start-up chose `perSide` ions a side, in the
/// no-salt phase that the load step's reset leaves.
using Window = SceneWindow;

TEST(SubstanceSizes, SaltAndRatioCommandsSizeTheIons) {
    struct Case {
        const char* Name;
        Command Salt;
        std::vector<Command> Then; ///< ratio commands after the salt
        float Anion, Cation, Diameter, Offset, Scale;
    };
    // Diameter is the mean of the two ion diameters and Offset is half their difference. For
    // potassium chloride that is (126.7 + 93.1) / 2 = 109.9 and (126.7 - 93.1) / 2 = 16.8. A ratio
    // multiplies all four sizes, so iodide at 2:1 has an anion of 2 * 151.2 = 302.4. The last case
    // proves that returning to 1 restores the salt's own sizes.
    const Case cases[] = {
        {"potassium chloride", SolidKCl_Click, {}, 126.7f, 93.1f, 109.9f, 16.8f, 1},
        {"potassium bromide", SolidKBr_Click, {}, 136.5f, 93.1f, 114.8f, 21.7f, 1},
        {"potassium iodide", SolidKI_Click, {}, 151.2f, 93.1f, 122.15f, 29.05f, 1},
        {"potassium iodide 1,5:1",
         SolidKI_Click,
         {EinesDiam15_Click},
         226.8f,
         139.65f,
         183.225f,
         43.575f,
         1.5f},
        {"potassium iodide 2:1",
         SolidKI_Click,
         {EinesDiam2_Click},
         302.4f,
         186.2f,
         244.3f,
         58.1f,
         2},
        {"chloride 2:1 then back to 1",
         SolidKCl_Click,
         {EinesDiam2_Click, EinesDiamPre_Click},
         126.7f,
         93.1f,
         109.9f,
         16.8f,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new window for each case keeps the ratio and sizes of one case out of the next.
        Window m;
        c.Salt(m.w);
        for (Command ratio : c.Then) {
            ratio(m.w);
        }
        EXPECT_NEAR(m.w.AnionDiameter, c.Anion, 1e-3);
        EXPECT_NEAR(m.w.CationDiameter, c.Cation, 1e-3);
        EXPECT_NEAR(m.k.Diameter, c.Diameter, 1e-3);
        EXPECT_NEAR(m.w.CationOffsetX, c.Offset, 1e-3);
        EXPECT_NEAR(m.w.CationOffsetY, c.Offset, 1e-3);
        EXPECT_EQ(m.k.DiameterScale, c.Scale);
        // The circles must carry the new sizes too, since updating the diameter fields alone would
        // leave the old crystal on screen. Circle 0 is an anion and circle 1 a cation.
        EXPECT_EQ(m.w.Cercle[0].Width(), m.w.AnionDiameter) << "the crystal is built anew";
        EXPECT_EQ(m.w.Cercle[1].Width(), m.w.CationDiameter);
    }
}

// A reset leaves the diameter ratio alone; the next salt sizes its ions at ratio 1 all the same
// and keeps the ratio and its check mark.
TEST(SubstanceSizes, SaltAfterResetIgnoresTheKeptRatio) {
    // Iodide after a 2:1 chloride tells the two behaviours apart: had the kept ratio been applied,
    // the anion would measure 302.4 and Diameter 244.3 instead of 151.2 and 122.15.
    Window m;
    SolidKCl_Click(m.w);
    EinesDiam2_Click(m.w);
    AccionsInici_Click(m.w);
    SolidKI_Click(m.w);
    EXPECT_NEAR(m.w.AnionDiameter, 151.2f, 1e-3);
    EXPECT_NEAR(m.k.Diameter, 122.15f, 1e-3);
    EXPECT_EQ(m.k.DiameterScale, 2);
}

TEST(SubstanceMenus, SaltChoiceEntersTheCrystalPhase) {
    struct Case {
        const char* Name;
        Command Click;
        std::int16_t Type;
        const char* SaltName;
        bool KCl, KBr, KI;
    };
    const Case cases[] = {
        {"chloride", SolidKCl_Click, 1, "clorur de potassi", true, false, false},
        {"bromide", SolidKBr_Click, 2, "bromur de potassi", false, true, false},
        {"iodide", SolidKI_Click, 3, "iodur de potassi", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Window m;
        // Enabled by hand first, so that finding it disabled afterwards proves the salt command
        // switched it off.
        m.w.AccionsCongelar.SetEnabled(true);
        c.Click(m.w);
        Solubilitat& w = m.w;
        EXPECT_EQ(w.SaltType, c.Type);
        EXPECT_EQ(w.SaltName, c.SaltName);
        EXPECT_EQ(w.SolidKCl.Checked(), c.KCl);
        EXPECT_EQ(w.SolidKBr.Checked(), c.KBr);
        EXPECT_EQ(w.SolidKI.Checked(), c.KI);
        EXPECT_FALSE(w.mnuSolid.Enabled());
        EXPECT_TRUE(w.mnuAccions.Enabled());
        EXPECT_TRUE(w.mnuEines.Enabled());
        EXPECT_FALSE(w.AccionsCongelar.Enabled());
        EXPECT_FALSE(w.tmrRellotge.Enabled());
        // Each ion site has two circles and the indices start at 0, so the 7 by 7 start-up crystal
        // ends at 2 * 49 - 1 = 97.
        EXPECT_EQ(w.Cercle.UBound(), 97);
        EXPECT_GT(w.Capacity, 0) << "the capacity follows the salt";
        EXPECT_EQ(w.TargetCrystalCount, m.k.IonCount - w.Capacity);
        // Heights grow downwards in the picture, so an upward launch is a negative vertical speed;
        // zero is accepted as well. The bound 49 matches the 7 ions a side of the default window.
        for (int n = 0; n < 49; ++n) {
            EXPECT_LE(m.k.IonVy[static_cast<std::size_t>(n)], 0) << "launched upwards: " << n;
        }
    }
}

// The menu entries run their commands (the shortcuts sit on the fine-tuning entries).
TEST(SubstanceMenus, EntriesAreWiredToTheirCommands) {
    // The steps build on one another: the count goes from the start-up 7 to 9, one step of two,
    // and the fine-tuning step starts from the sizes that the salt and the 1.5 ratio left.
    Window m;
    m.w.SolidKBr.Choose();
    EXPECT_EQ(m.w.SaltType, 2);
    m.w.EinesPCA.Choose();
    EXPECT_EQ(m.k.PerSide, 9);
    m.w.EinesDiam15.Choose();
    EXPECT_EQ(m.k.DiameterScale, 1.5f);
    // Bromide at 1.5 gives 114.8 * 1.5 = 172.2, well under the upper limit of 281.4, so the entry
    // really grows the size, to about 173.9. A start at or above the limit would leave Diameter
    // unchanged and fail the check.
    const float before = m.k.Diameter;
    m.w.EinesDiamAfAu.Choose();
    EXPECT_NEAR(m.k.Diameter, before * 1.01f, 1e-3);
    EXPECT_EQ(m.w.EinesDiamAfAu.Keys().CtrlKey, 'A');
    EXPECT_EQ(m.w.EinesDiamAfDi.Keys().CtrlKey, 'D');
}

TEST(SubstanceCounts, ParticleCountStaysOddFromSevenToFifteen) {
    // Names the one count entry expected to carry the check mark. It stays with the last command
    // used, even when that command could not move the count any further.
    enum Checked { Pre, A, D };
    struct Step {
        const char* Name;
        Command Click;
        std::int16_t PerSide;
        bool AEnabled, DEnabled;
        Checked Tick;
    };
    // Start-up chose 11 a side. The commands are called directly, as a shortcut or a stale
    // menu would, so the bounds hold even when a disabled entry runs.
    const Step steps[] = {
        {"up to 13", EinesPCA_Click, 13, true, true, A},
        {"up to 15 disables itself", EinesPCA_Click, 15, false, true, A},
        {"up at 15 stays", EinesPCA_Click, 15, false, true, A},
        {"down to 13 enables up", EinesPCD_Click, 13, true, true, D},
        {"down to 11", EinesPCD_Click, 11, true, true, D},
        {"down to 9", EinesPCD_Click, 9, true, true, D},
        {"down to 7 disables itself", EinesPCD_Click, 7, true, false, D},
        {"down at 7 stays", EinesPCD_Click, 7, true, false, D},
        {"default", EinesPCPre_Click, 11, true, true, Pre},
    };
    // All steps run on this one window, so their order matters: each starts from the count and
    // menu state the previous one left. The repeated steps at 15 and 7 are what prove that the
    // count stops there.
    Window m(11);
    SolidKCl_Click(m.w);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.Name);
        s.Click(m.w);
        const int ions = s.PerSide * s.PerSide;
        EXPECT_EQ(m.k.PerSide, s.PerSide);
        EXPECT_EQ(m.k.SceneIonCount, ions);
        EXPECT_EQ(m.k.IonCount, ions);
        // For 15 a side this is 2 * 225 - 1 = 449, which shows that circles are added and removed
        // along with the ions.
        EXPECT_EQ(m.w.Cercle.UBound(), 2 * ions - 1);
        EXPECT_EQ(m.w.EinesPCA.Enabled(), s.AEnabled);
        EXPECT_EQ(m.w.EinesPCD.Enabled(), s.DEnabled);
        EXPECT_EQ(m.w.EinesPCPre.Checked(), s.Tick == Pre);
        EXPECT_EQ(m.w.EinesPCA.Checked(), s.Tick == A);
        EXPECT_EQ(m.w.EinesPCD.Checked(), s.Tick == D);
        EXPECT_TRUE(m.w.mnuEines.Enabled());
        // The target is checked against the new ion count, so a capacity or target left over from
        // the previous crystal size is caught.
        EXPECT_EQ(m.w.TargetCrystalCount, ions - m.w.Capacity);
    }
}

// At a default of 7 or 15 the default command still offers both directions, and the one that
// would leave the range keeps the count and disables itself.
TEST(SubstanceCounts, DefaultAtABoundStillOffersBothDirections) {
    struct Case {
        const char* Name;
        std::int16_t Default;
        Command Click;
        bool AEnabled, DEnabled;
    };
    const Case cases[] = {
        {"7 then down", 7, EinesPCD_Click, true, false},
        {"15 then up", 15, EinesPCA_Click, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Window m(c.Default);
        SolidKCl_Click(m.w);
        // Run before the step under test because it enables both directions without looking at the
        // bounds. With a default of 7, the following "down" keeps 7 and only then disables its own
        // entry.
        EinesPCPre_Click(m.w);
        EXPECT_TRUE(m.w.EinesPCA.Enabled());
        EXPECT_TRUE(m.w.EinesPCD.Enabled());
        c.Click(m.w);
        EXPECT_EQ(m.k.PerSide, c.Default);
        EXPECT_EQ(m.w.Cercle.UBound(), 2 * c.Default * c.Default - 1);
        EXPECT_EQ(m.w.EinesPCA.Enabled(), c.AEnabled);
        EXPECT_EQ(m.w.EinesPCD.Enabled(), c.DEnabled);
    }
}

TEST(SubstanceRatios, RatioCommandsCheckOnlyTheirOwnEntry) {
    struct Case {
        const char* Name;
        Command Click;
        float Scale;
        bool Pre, R15, R2;
    };
    const Case cases[] = {
        {"1,5:1", EinesDiam15_Click, 1.5f, false, true, false},
        {"2:1", EinesDiam2_Click, 2, false, false, true},
        {"default", EinesDiamPre_Click, 1, true, false, false},
    };
    // The window is shared on purpose: each command must also remove the check mark of the one
    // before. It shows too that ratios do not compound, since 2:1 after 1,5:1 gives an anion of
    // 136.5 * 2 = 273, not 409.5.
    Window m;
    SolidKBr_Click(m.w);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Click(m.w);
        EXPECT_EQ(m.k.DiameterScale, c.Scale);
        EXPECT_EQ(m.w.EinesDiamPre.Checked(), c.Pre);
        EXPECT_EQ(m.w.EinesDiam15.Checked(), c.R15);
        EXPECT_EQ(m.w.EinesDiam2.Checked(), c.R2);
        EXPECT_NEAR(m.w.AnionDiameter, 136.5f * c.Scale, 1e-3);
        EXPECT_EQ(m.w.Cercle.UBound(), 97);
    }
}

// "(+)" grows every size by 1 % while Diameter is below 2.01 * BaseDiameter (281.4), "(-)"
// shrinks it by 1 % while it is above 0.98 * BaseDiameter (137.2). The cation shifts stay as
// the salt set them, each use rebuilds the crystal even when nothing changes, and a ratio
// command afterwards sizes everything afresh.
TEST(SubstanceFineTuning, SizesStopAtTheirLimits) {
    struct Case {
        const char* Name;
        Command Click;
        float Start; ///< Diameter before the command; 0 keeps the salt's own
        double Factor;
    };
    // The limit is tested before the step, so a step may end beyond it: 281.3 still grows to about
    // 284.1, and 137.3 still shrinks to about 135.9. The last case keeps chloride's 109.9, already
    // under 137.2, so "(-)" does nothing.
    const Case cases[] = {
        {"(+) just below the limit", EinesDiamAfAu_Click, 281.3f, 1.01},
        {"(+) at the limit", EinesDiamAfAu_Click, 281.4f, 1},
        {"(-) just above the limit", EinesDiamAfDi_Click, 137.3f, 0.99},
        {"(-) at the limit", EinesDiamAfDi_Click, 137.2f, 1},
        {"(-) at ratio 1 is below it", EinesDiamAfDi_Click, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Window m;
        SolidKCl_Click(m.w);
        // Only Diameter is overridden; the ion diameters stay at the chloride's values. They must
        // still follow the same factor, which shows that Diameter alone decides whether a step is
        // allowed.
        if (c.Start != 0) {
            m.k.Diameter = c.Start;
        }
        const float diameter = m.k.Diameter, anion = m.w.AnionDiameter;
        const float cation = m.w.CationDiameter;
        const float offsetX = m.w.CationOffsetX, offsetY = m.w.CationOffsetY;
        // A marker value that the rebuild has to overwrite. It exposes a missing rebuild even in
        // the cases where the factor is 1 and no size changes.
        m.k.IonX[0] = -1;
        c.Click(m.w);
        EXPECT_FLOAT_EQ(m.k.Diameter, static_cast<float>(diameter * c.Factor));
        EXPECT_FLOAT_EQ(m.w.AnionDiameter, static_cast<float>(anion * c.Factor));
        EXPECT_FLOAT_EQ(m.w.CationDiameter, static_cast<float>(cation * c.Factor));
        EXPECT_EQ(m.w.CationOffsetX, offsetX);
        EXPECT_EQ(m.w.CationOffsetY, offsetY);
        EXPECT_NE(m.k.IonX[0], -1) << "the crystal is rebuilt";
        EXPECT_TRUE(m.w.Cercle[0].Visible());
        EXPECT_EQ(m.w.Cercle[0].Width(), m.w.AnionDiameter);
        EXPECT_TRUE(m.w.EinesDiamPre.Checked()) << "check marks are not touched";

        // The ratio command works from the salt's own sizes, so Diameter returns to 109.9 whatever
        // start value or fine-tuning step came before.
        EinesDiamPre_Click(m.w);
        EXPECT_NEAR(m.k.Diameter, 109.9f, 1e-3);
    }
}

// A rebuild clears the marking flags; the entries' check marks must not claim a mode that is
// off.
TEST(SubstanceMenus, RebuildClearsTheMarkingChecks) {
    Window m;
    SolidKCl_Click(m.w);
    // The flags and the menu check marks are separate state, so both are set by hand and both must
    // be cleared. Any command that rebuilds the crystal would serve here; the count command is
    // one.
    m.w.SolidMarked = True;
    m.w.MarkSingleMode = True;
    m.w.AccionsMarcarS.SetChecked(true);
    m.w.AccionsMarcarUna.SetChecked(true);
    EinesPCA_Click(m.w);
    EXPECT_EQ(m.w.SolidMarked, False);
    EXPECT_EQ(m.w.MarkSingleMode, False);
    EXPECT_FALSE(m.w.AccionsMarcarS.Checked());
    EXPECT_FALSE(m.w.AccionsMarcarUna.Checked());
    EXPECT_FALSE(m.w.AccionsMarcarL.Checked());
}

} // namespace
} // namespace velmora::simulation
