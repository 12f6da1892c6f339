#include "simulation/ui/freeze.h"

#include "simulation/ui/marking.h"
#include "simulation/ui/solubilitat.h"
#include "tests/simulation/scene_window.h"
#include "tests/simulation/state_hash.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <utility>

namespace velmora::simulation {
namespace {

// The entry alternates between freezing and unfreezing, and its caption offers the next choice;
// the caption as designed has a small i, the two the command writes a capital I.
TEST(Freeze, CaptionOffersTheNextChoice) {
    SceneWindow s;
    Solubilitat& w = s.w;
    w.SolidKCl.Choose();
    w.AccionsLiquid.Choose();
    ASSERT_EQ(w.AccionsCongelar.Caption(), "Congelar imatge");
    struct Step {
        const char* Caption;
        bool Running;
    };
    for (const Step& step : {Step{"Descongelar Imatge", false}, Step{"Congelar Imatge", true},
                             Step{"Descongelar Imatge", false}}) {
        SCOPED_TRACE(step.Caption);
        w.AccionsCongelar.Choose();
        EXPECT_EQ(w.AccionsCongelar.Caption(), step.Caption);
        EXPECT_EQ(w.tmrRellotge.Enabled(), step.Running);
        EXPECT_EQ(s.fx.Scheduler.IsArmed(w.tmrRellotge), step.Running);
    }
}

/// Runs 11 ions a side of potassium chloride at 80 °C from one seed for 2 x 150 ticks of the
/// real timer; with `freeze`, the picture is frozen between the halves for 3 s, during which
/// the one-by-one mode marks an ion and is switched off again. Returns the whole state's hash
/// and the number of clock ticks.
std::pair<std::uint64_t, int> SeededRun(bool freeze) {
    SceneWindow s(SceneOptions().Edge(11).Seeded(424242));
    Solubilitat& w = s.w;
    int ticks = 0;
    const auto tick = w.tmrRellotge.Tick;
    w.tmrRellotge.Tick = [&] {
        ++ticks;
        tick();
    };
    w.SolidKCl.Choose();
    w.AccionsLiquid.Choose();
    w.VScrollTemp.SetValue(400);
    s.fx.Scheduler.Advance(150 * 50);
    if (freeze) {
        w.AccionsCongelar.Choose();
        const std::uint64_t frozen = HashState(s.k, w);
        const int before = ticks;
        s.fx.Scheduler.Advance(1500);
        w.AccionsMarcarUna.Choose();
        const float x = s.k.IonLeft[0] + 1, y = s.k.IonTop[0] + 1;
        w.Caja.MouseDown(1, 0, x, y);
        EXPECT_EQ(w.Cercle[0].BorderColor(), MarkedBorderColour) << "clicks work while frozen";
        w.AccionsMarcarUna.Choose();
        s.fx.Scheduler.Advance(1500);
        EXPECT_EQ(ticks, before) << "no tick while frozen";
        EXPECT_EQ(HashState(s.k, w), frozen) << "the frozen state does not change";
        w.AccionsCongelar.Choose();
    }
    s.fx.Scheduler.Advance(150 * 50);
    return {HashState(s.k, w), ticks};
}

// Unfreezing goes on from exactly the frozen state: every position, speed and phase, every count
// and list ends as in a run that was never frozen.
TEST(Freeze, UnfreezingContinuesFromTheFrozenState) {
    const auto straight = SeededRun(false);
    const auto frozen = SeededRun(true);
    EXPECT_EQ(straight.second, 300);
    EXPECT_EQ(frozen.second, straight.second);
    EXPECT_EQ(frozen.first, straight.first);
}

} // namespace
} // namespace velmora::simulation
