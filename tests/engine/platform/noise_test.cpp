#include "engine/platform/Noise.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The camera shake and the patrols read the noise as a smooth wobble in [0, 1].
TEST(Noise, SmoothRepeatableAndWithinRange) {
    float lowest = 1, highest = 0;
    for (float x = -20; x < 20; x += 0.37f)
        for (float y = -20; y < 20; y += 0.41f) {
            const float n = engine::perlinNoise(x, y);
            ASSERT_GE(n, 0) << x << ", " << y;
            ASSERT_LE(n, 1) << x << ", " << y;
            ASSERT_EQ(n, engine::perlinNoise(x, y));
            // A small step moves the value a little, never a jump.
            ASSERT_LT(std::abs(engine::perlinNoise(x + 0.01f, y) - n), 0.05f) << x << ", " << y;
            lowest = std::min(lowest, n);
            highest = std::max(highest, n);
        }
    EXPECT_LT(lowest, 0.3f);  // it does wander
    EXPECT_GT(highest, 0.7f);
}

TEST(Noise, LatticePointsSitInTheMiddle) {
    for (float x : {-7.0f, 0.0f, 3.0f, 255.0f, 256.0f})
        EXPECT_FLOAT_EQ(engine::perlinNoise(x, 2), 0.5f) << x;
}

}  // namespace
