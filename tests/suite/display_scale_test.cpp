#include "suite/display_scale.h"
#include "suite/scale_box.h"
#include "tests/fakes/fake_services.h"

#include <gtest/gtest.h>

namespace velmora::suite {
namespace {

TEST(ChooseDisplayScale, StrictThresholdsAt14000And16000Twips) {
    struct Case {
        const char* name;
        float width;
        float scale;
        bool scaled;
    };
    const Case cases[] = {
        {"just below 14000", 13999, 0.78125f, true}, {"800 px screen", 12000, 0.78125f, true},
        {"exactly 14000", 14000, 1, false},          {"1024 px screen", 15360, 1, false},
        {"exactly 16000", 16000, 1, false},          {"just above 16000", 16001, 1.125f, true},
        {"1280 px screen", 19200, 1.125f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DisplayScale chosen = ChooseDisplayScale(c.width);
        EXPECT_EQ(chosen.ScaleFactor, c.scale);
        EXPECT_EQ(chosen.ScaledLayout, c.scaled);
    }
}

// A label that measures itself again in the scaled font takes that measure for its size; the
// others scale theirs. The old text is never measured just to be scaled and thrown away.
TEST(ScaleBoxAndFont, AnAutoSizeLabelTakesTheMeasureOfItsScaledFont) {
    struct Case {
        const char* name;
        bool autoSize;
        float width, height;
        std::size_t measures;
    };
    const Case cases[] = {
        // 4 characters of 0.5 em, 1.2 em high, at 11.25 points (em 225 twips)
        {"auto-size", true, 450, 270, 1},
        {"fixed size", false, 1125, 450, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fakes::FakeForm f;
        auto& label = f.form.Add<toolkit::Label>("l");
        label.SetFontSize(10);
        label.Move(100, 200, 1000, 400);
        label.SetCaption("abcd");
        label.SetAutoSize(c.autoSize);
        ScaleBoxAndFont(label, 1.125f);
        EXPECT_FLOAT_EQ(label.Left(), 112.5f);
        EXPECT_FLOAT_EQ(label.Top(), 225);
        EXPECT_FLOAT_EQ(label.Width(), c.width);
        EXPECT_FLOAT_EQ(label.Height(), c.height);
        EXPECT_FLOAT_EQ(label.Font().Size, 11.25f);
        EXPECT_EQ(f.fx.Metrics.Measured.size(), c.measures);
    }
}

} // namespace
} // namespace velmora::suite
