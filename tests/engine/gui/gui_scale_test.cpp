#include <gtest/gtest.h>

#include "engine/gui/Gui.h"
#include "engine/gui/Ui.h"

namespace {

// One factor from the 720 reference by the shorter side; a control grown about its centre to
// 44 pixels (44 times the factor above 720), kept on the screen, and a large one left alone.
TEST(GuiScale, OneFactorAndFingerSizedTargets) {
    EXPECT_FLOAT_EQ(engine::guiScale(1280, 720), 1);
    EXPECT_FLOAT_EQ(engine::guiScale(390, 844), 390.0f / 720);
    EXPECT_FLOAT_EQ(engine::guiScale(3840, 2160), 3);
    const struct {
        float w, h;
        engine::Rect in, out;
    } cases[] = {
        // The park's pause button on a phone: 27 wide at the top left corner.
        {390, 844, {0, 0, 27.3f, 84.4f}, {0, 0, 44, 84.4f}},
        // A label button 31 high in the middle of a phone held sideways.
        {844, 390, {400, 200, 100, 31}, {400, 193.5f, 100, 44}},
        // At 4K the least size is three times as large; at the bottom right edge it stays on.
        {3840, 2160, {3800, 2100, 40, 60}, {3708, 2028, 132, 132}},
        // Large enough already.
        {1280, 720, {10, 10, 200, 80}, {10, 10, 200, 80}},
    };
    for (const auto& c : cases) {
        const engine::Rect r = engine::fingerTarget(c.in, c.w, c.h);
        EXPECT_FLOAT_EQ(r.x, c.out.x) << c.w;
        EXPECT_FLOAT_EQ(r.y, c.out.y) << c.w;
        EXPECT_FLOAT_EQ(r.width, c.out.width) << c.w;
        EXPECT_FLOAT_EQ(r.height, c.out.height) << c.w;
    }
    // A canvas button is drawn and hit at its grown rect.
    engine::UiButton button;
    button.x = 0.5f, button.y = 0.5f, button.width = 0.02f, button.height = 0.02f;
    const engine::Rect hit = button.pixels(390, 844);
    EXPECT_FLOAT_EQ(hit.width, 44);
    EXPECT_FLOAT_EQ(hit.height, 44);
}

}  // namespace
