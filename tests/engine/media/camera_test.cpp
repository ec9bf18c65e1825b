#include "engine/media/Camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"

using engine::Vec3;

namespace {

constexpr float kWidth = 1280, kHeight = 720;

// A tap at a screen point becomes this ray; it must leave the camera through that point.
TEST(CameraRay, PassesThroughTheScreenPointInTheCamerasFieldOfView) {
    engine::Engine e;
    engine::Object& o = e.createObject("Camera");
    o.setWorldPosition({1, 2, 3});
    o.setWorldRotation(engine::Quat::fromEulerDegrees({0, 90, 0}));  // looking along +x
    engine::Camera& camera = o.add<engine::Camera>();
    camera.fieldOfView = 60;
    const float tanHalf = std::tan(30 * std::numbers::pi_v<float> / 180);
    const float aspect = kWidth / kHeight;

    Vec3 origin, dir;
    camera.screenRay(kWidth / 2, kHeight / 2, kWidth, kHeight, origin, dir);
    EXPECT_EQ(origin, (Vec3{1, 2, 3}));
    EXPECT_NEAR(dir.x, 1, 1e-5f);
    EXPECT_NEAR(dir.length(), 1, 1e-5f);

    // The top edge's middle is half the vertical field of view up; the left edge's middle is
    // half the horizontal one to the left (towards +z when looking along +x).
    camera.screenRay(kWidth / 2, 0, kWidth, kHeight, origin, dir);
    EXPECT_NEAR(dir.y / dir.x, tanHalf, 1e-4f);
    EXPECT_NEAR(dir.z, 0, 1e-5f);
    camera.screenRay(0, kHeight / 2, kWidth, kHeight, origin, dir);
    EXPECT_NEAR(dir.z / dir.x, tanHalf * aspect, 1e-4f);
    EXPECT_NEAR(dir.y, 0, 1e-5f);
}

TEST(CameraRay, HitsWhatIsDrawnUnderThePointer) {
    engine::Engine e;
    engine::Object& eye = e.createObject("Camera");
    eye.setWorldPosition({0, 0, -10});
    engine::Camera& camera = eye.add<engine::Camera>();
    engine::Object& box = e.createObject("Box");
    box.setWorldPosition({0, 0, 0});
    const engine::Collider& collider = box.add<engine::Collider>();

    Vec3 origin, dir;
    camera.screenRay(kWidth / 2, kHeight / 2, kWidth, kHeight, origin, dir);
    EXPECT_NEAR(collider.raycast(origin, dir), 9.5f, 1e-4f);
    camera.screenRay(10, 10, kWidth, kHeight, origin, dir);  // a corner: far off to the side
    EXPECT_LT(collider.raycast(origin, dir), 0);
}

}  // namespace
