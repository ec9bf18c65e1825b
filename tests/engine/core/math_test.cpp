#include "engine/core/Math.h"

#include <gtest/gtest.h>

using engine::Color;
using engine::Quat;
using engine::Rect;
using engine::Vec3;

namespace {

void expectNear(Vec3 a, Vec3 b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// Scene files store rotations as degrees: reading them back must give what was written.
TEST(Math, EulerDegreesSurviveTheRoundTrip) {
    const Vec3 angles[] = {{0, 0, 0},    {30, 0, 0},      {0, 45, 0},    {0, 0, 60},
                           {10, 20, 30}, {-45, 170, -90}, {80, -120, 15}};
    for (Vec3 a : angles) {
        SCOPED_TRACE(testing::Message() << a.x << ", " << a.y << ", " << a.z);
        expectNear(Quat::fromEulerDegrees(a).eulerDegrees(), a, 1e-3f);
    }
}

TEST(Math, EulerAxesTurnForwardAsExpected) {
    const struct {
        Vec3 degrees;
        Vec3 forward;  // where (0, 0, 1) ends up
    } cases[] = {
        {{0, 90, 0}, {1, 0, 0}},   // yaw to the right
        {{90, 0, 0}, {0, -1, 0}},  // pitch down
        {{0, 0, 90}, {0, 0, 1}},   // roll keeps forward
        {{0, 180, 0}, {0, 0, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.degrees.x << ", " << c.degrees.y << ", " << c.degrees.z);
        expectNear(Quat::fromEulerDegrees(c.degrees).rotate({0, 0, 1}), c.forward);
    }
}

// What a camera looking at a target and a character turning to walk rely on.
TEST(Math, FacingTurnsForwardOntoTheDirectionWithoutRoll) {
    const Vec3 directions[] = {{0, 0, 1}, {1, 0, 0}, {0, 0, -3}, {2, 1, -1}, {-1, -4, 2}};
    for (Vec3 d : directions) {
        SCOPED_TRACE(testing::Message() << d.x << ", " << d.y << ", " << d.z);
        const Quat q = Quat::facing(d);
        expectNear(q.rotate({0, 0, 1}), d.normalized());
        EXPECT_NEAR(q.rotate({1, 0, 0}).y, 0, 1e-5f);  // the right axis stays level
        expectNear(q.inverse().rotate(q.rotate({3, -2, 5})), {3, -2, 5});
    }
    EXPECT_EQ(Quat::facing({}), Quat::identity());  // no direction: no turn
}

TEST(Math, SmallValueTypes) {
    EXPECT_EQ(Vec3{}.normalized(), Vec3{});
    expectNear(engine::cross({1, 0, 0}, {0, 1, 0}), {0, 0, 1});

    const Color from{0, 0.2f, 1, 0}, to{1, 0.4f, 0, 1};
    EXPECT_EQ(Color::lerp(from, to, -1), from);
    EXPECT_EQ(Color::lerp(from, to, 2), to);
    const Color mid = Color::lerp(from, to, 0.5f);
    EXPECT_FLOAT_EQ(mid.g, 0.3f);
    EXPECT_FLOAT_EQ(mid.a, 0.5f);

    // Half-open: a point on the right or bottom edge belongs to the next rectangle.
    const Rect r{10, 20, 30, 40};
    EXPECT_TRUE(r.contains(10, 20));
    EXPECT_FALSE(r.contains(40, 30));
    EXPECT_FALSE(r.contains(20, 60));
    EXPECT_FALSE(r.contains(9.9f, 30));
}

}  // namespace
