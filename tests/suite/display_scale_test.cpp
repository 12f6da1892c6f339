#include "suite/display_scale.h"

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

} // namespace
} // namespace velmora::suite
