/*
 * Checks the distance a ray reports to a box or a sphere, and whether two shapes overlap or a
 * shape holds a point. The fixture owns one engine; each test places objects in it through make
 * and then questions the collider it gets back. No frame is stepped, so the answers must come from
 * the transforms as they stand at the call.
 */
#include "engine/physics/Collider.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"

using engine::Collider;
using engine::Vec3;

namespace {

// Taps find what they touch by these rays; zones by these overlaps.
class ColliderTest : public testing::Test {
  protected:
    // The result refers to the component on the new object. Callers go on using earlier results
    // after later calls, so adding objects must not move existing colliders.
    Collider& make(Collider::Shape shape, Vec3 position, Vec3 scale = {1, 1, 1}) {
        engine::Object& o = e.createObject("Shape");
        o.setWorldPosition(position);
        o.setLocalScale(scale);
        Collider& c = o.add<Collider>();
        c.shape = shape;
        return c;
    }
    engine::Engine e;
};

TEST_F(ColliderTest, RaysHitAtTheNearSurfaceOrMiss) {
    // A box scaled by 2 spans -1 to 1, so a ray from z = -5 meets it at 4. The slanted ray runs
    // from (-5, -5) to the edge at (-1, -1), which is 4 * 1.41421 = 5.65685. A sphere scaled by 1,
    // 4, 1 takes radius 2 from its largest axis and is met at 5 - 2 = 3.
    const struct {
        const char* name;
        Collider::Shape shape;
        Vec3 scale;
        Vec3 origin, direction;
        float expected;  // < 0: a miss
    } cases[] = {
        {"box head on", Collider::Shape::Box, {2, 2, 2}, {0, 0, -5}, {0, 0, 1}, 4},
        {"box at a slant",
         Collider::Shape::Box,
         {2, 2, 2},
         {-5, 0, -5},
         Vec3{1, 0, 1}.normalized(),
         5.6568542f},
        {"box from inside", Collider::Shape::Box, {2, 2, 2}, {0.5f, 0, 0}, {1, 0, 0}, 0},
        {"box passed by", Collider::Shape::Box, {2, 2, 2}, {1.5f, 0, -5}, {0, 0, 1}, -1},
        {"box behind", Collider::Shape::Box, {2, 2, 2}, {0, 0, -5}, {0, 0, -1}, -1},
        {"sphere head on", Collider::Shape::Sphere, {2, 2, 2}, {0, 0, -5}, {0, 0, 1}, 4},
        {"sphere scaled by its largest axis",
         Collider::Shape::Sphere,
         {1, 4, 1},
         {0, 0, -5},
         {0, 0, 1},
         3},
        {"sphere from inside", Collider::Shape::Sphere, {2, 2, 2}, {0, 0.5f, 0}, {0, 0, 1}, 0},
        {"sphere passed by", Collider::Shape::Sphere, {2, 2, 2}, {1.1f, 0, -5}, {0, 0, 1}, -1},
        {"sphere behind", Collider::Shape::Sphere, {2, 2, 2}, {0, 0, 5}, {0, 0, 1}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Collider& shape = make(c.shape, {0, 0, 0}, c.scale);
        const float t = shape.raycast(c.origin, c.direction);
        // A miss is judged by its sign alone, while a start inside the shape must give 0, so
        // callers can tell the two apart.
        if (c.expected < 0)
            EXPECT_LT(t, 0);
        else
            EXPECT_NEAR(t, c.expected, 1e-4f);
    }
}

TEST_F(ColliderTest, OverlapsFollowTheShapesNotTheirBoundingBoxes) {
    const Collider& box = make(Collider::Shape::Box, {0, 0, 0}, {2, 2, 2});
    // The big box has its corner at (1, 1) and the others are of size 1. A ball at 1.4 is 0.4 *
    // 1.414 = 0.57 from that corner, beyond its radius of 0.5; at 1.3 it is 0.42 away. Boxes 1.5
    // apart just touch (1 + 0.5), and touching counts as overlap.
    const struct {
        const char* name;
        Collider::Shape shape;
        Vec3 position;
        bool overlaps;
    } cases[] = {
        {"sphere off the box's corner", Collider::Shape::Sphere, {1.4f, 1.4f, 0}, false},
        {"sphere touching the corner", Collider::Shape::Sphere, {1.3f, 1.3f, 0}, true},
        {"sphere against a face", Collider::Shape::Sphere, {1.45f, 0, 0}, true},
        {"boxes side by side", Collider::Shape::Box, {1.5f, 0, 0}, true},
        {"boxes apart", Collider::Shape::Box, {1.6f, 0, 0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Collider& other = make(c.shape, c.position);
        EXPECT_EQ(box.overlaps(other), c.overlaps);
        // The answer must not depend on which of the two shapes is asked.
        EXPECT_EQ(other.overlaps(box), c.overlaps);
    }
    const Collider& a = make(Collider::Shape::Sphere, {0, 5, 0});
    const Collider& b = make(Collider::Shape::Sphere, {0, 5.99f, 0});
    EXPECT_TRUE(a.overlaps(b));
    EXPECT_TRUE(box.contains({1, -1, 1}));
    // The point is 0.36 * 1.414 = 0.509 from the centre, just past the radius of 0.5.
    EXPECT_FALSE(a.contains({0.36f, 5.36f, 0}));  // inside its bounding box, outside the ball
}

}  // namespace
