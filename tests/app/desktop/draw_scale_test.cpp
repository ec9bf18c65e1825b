#include <gtest/gtest.h>

#include "engine/backend/gl/DrawScale.h"

namespace {

using engine::gl::DrawScale;

constexpr double kBudget = 1.0 / 60;

void frames(DrawScale& s, int n, double seconds) {
    for (int i = 0; i < n; ++i) s.frame(seconds);
}

TEST(DrawScale, SlowFramesStepDownToTheFloorAndCalmOnesClimbBackToFull) {
    DrawScale s(kBudget);
    EXPECT_EQ(s.scale(), 1);
    frames(s, 15, 2 * kBudget);  // one window at twice the budget: about 1/sqrt(2)
    EXPECT_NEAR(s.scale(), 0.707f, 0.01f);
    frames(s, 15 * 20, 4 * kBudget);
    EXPECT_EQ(s.scale(), DrawScale::kFloor);
    frames(s, 15 * 200, kBudget);
    EXPECT_EQ(s.scale(), 1);
}

TEST(DrawScale, FixedScalesStallsAndATryThatFailsHoldOrWait) {
    struct Case {
        const char* what;
        float fixed;       // 0: steered
        double slowFrame;  // the frames' time
        float want;
    };
    const Case cases[] = {
        {"fixed at 1 for a screenshot", 1, 3 * kBudget, 1},
        {"fixed at 0.7", 0.7f, 3 * kBudget, 0.7f},
        {"a value outside the range steers", 2, 4 * kBudget, DrawScale::kFloor},
        {"stalls (loads, pauses) are not the drawing's cost", 0, 0.5, 1},
    };
    for (const Case& c : cases) {
        DrawScale s(kBudget);
        if (c.fixed) s.fix(c.fixed);
        frames(s, 15 * 20, c.slowFrame);
        EXPECT_FLOAT_EQ(s.scale(), c.want) << c.what;
    }

    // A step up that costs the budget again is tried again only after twice the calm.
    DrawScale s(kBudget);
    frames(s, 15 * 20, 4 * kBudget);
    frames(s, 15 * 4, kBudget);  // four calm windows: a try
    EXPECT_NEAR(s.scale(), DrawScale::kFloor + 0.1f, 1e-5f);
    frames(s, 15, 2 * kBudget);  // it fails
    const float after = s.scale();
    frames(s, 15 * 4, kBudget);
    EXPECT_EQ(s.scale(), after) << "four calm windows are no longer enough";
    frames(s, 15 * 4, kBudget);
    EXPECT_GT(s.scale(), after);
}

}  // namespace
