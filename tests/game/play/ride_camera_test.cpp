#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/media/Animator.h"
#include "engine/media/Camera.h"
#include "engine/scene_io/SceneLoader.h"
#include "engine/store/Store.h"
#include "game/play/InventorySystem.h"
#include "tests/support/SceneHarness.h"

namespace {

// The share of the screen that a box (in the ride's own space, around its position) covers in
// the current camera's view: the rect round its corners, clipped to the screen; 0 when its
// middle is near an edge of the view or out of it.
float coverage(engine::Engine& e, const engine::Object& ride, engine::Vec3 low, engine::Vec3 high) {
    engine::Camera* cam = engine::Camera::current(e);
    if (!cam) return 0;
    const engine::Vec3 eye = cam->object().worldPosition();
    const engine::Quat toView = cam->object().worldRotation().inverse();
    const float tanHalf = std::tan(cam->fieldOfView * std::numbers::pi_v<float> / 360.0f);
    const float aspect = e.screenWidth() / e.screenHeight();
    float x0 = 1, x1 = -1, y0 = 1, y1 = -1;
    for (int corner = 0; corner < 8; ++corner) {
        const engine::Vec3 local{corner & 1 ? high.x : low.x, corner & 2 ? high.y : low.y,
                                 corner & 4 ? high.z : low.z};
        const engine::Vec3 v = toView.rotate(ride.worldPosition() + local - eye);
        if (v.z <= 0.1f) return 0;  // behind the camera: not framed
        const float x = v.x / (v.z * tanHalf * aspect), y = v.y / (v.z * tanHalf);
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
    // Its middle well inside the view, not at an edge with most of it cut off.
    const engine::Vec3 c = toView.rotate(ride.worldPosition() + (low + high) * 0.5f - eye);
    if (std::abs(c.x / (c.z * tanHalf * aspect)) > 0.6f || std::abs(c.y / (c.z * tanHalf)) > 0.6f)
        return 0;
    const float w = std::clamp(x1, -1.0f, 1.0f) - std::clamp(x0, -1.0f, 1.0f);
    const float h = std::clamp(y1, -1.0f, 1.0f) - std::clamp(y0, -1.0f, 1.0f);
    return std::max(0.0f, w) * std::max(0.0f, h) / 4;
}

engine::Object* named(engine::Engine& e, const std::string& name) {
    for (const auto& o : e.objects())
        if (o->name() == name) return o.get();
    return nullptr;
}

// Each ride's camera frames its ride: in at least nine samples of ten over the whole ride, the
// model (the sleigh with its reindeer, the balloon with its basket) covers a twentieth of the
// screen or more, on a wide window and on a phone held upright.
TEST(RideCamera, FramesItsRideForMostOfTheRide) {
    const struct {
        const char* ride;
        const char* camera;
        const char* zone;
        engine::Vec3 low, high;  // the model's bounds (scripts/art/models.py)
    } rides[] = {
        {"SantaRide", "SantaCam", "Ride with Santa", {-1.5f, -1.0f, -1.3f}, {1.5f, 1.6f, 4.5f}},
        {"BallonRide",
         "BallonCam",
         "Gas Ballon Visit",
         {-1.5f, -3.35f, -1.5f},
         {1.5f, 1.5f, 1.5f}}};
    for (const auto& [width, height] : {std::pair{1280.0f, 720.0f}, {390.0f, 844.0f}})
        for (const auto& r : rides) {
            engine::Engine e;
            e.setScreenSize(width, height);
            std::optional<std::string> error;
            harness::setScenes(e, {{2, "Park", [&error](engine::Engine& en) {
                                        error = engine::loadScene(
                                            en, std::string(XP_SOURCE_DIR) + "/scenes/park.json");
                                    }}});
            harness::open(e, 2);
            ASSERT_FALSE(error) << *error;
            engine::Object* ride = named(e, r.ride);
            engine::Object* cam = named(e, r.camera);
            ASSERT_TRUE(ride && cam) << r.ride;
            // Bought as a player buys it, in its zone: the ride starts and the children step
            // aside.
            e.store().setInt("Money", 100);
            engine::Object* zone = named(e, r.zone);
            ASSERT_TRUE(zone) << r.zone;
            for (const auto& o : e.objects())
                if (o->tag() == "Player") o->setWorldPosition(zone->worldPosition());
            e.step(1.0 / 60);
            ASSERT_EQ(e.runState<game::Sale>().sells, game::Sells::Ride) << r.zone;
            game::InventorySystem* shop = nullptr;
            for (const auto& o : e.objects())
                if (auto* found = o->get<game::InventorySystem>()) shop = found;
            ASSERT_TRUE(shop);
            shop->BuyButton();
            e.step(1.0 / 60);
            ASSERT_TRUE(cam->active()) << r.ride;
            const float length = ride->get<engine::Animator>()->length;
            int samples = 0, framed = 0;
            for (float t = 0; t < length; t += 0.5f) {
                for (int i = 0; i < 30; ++i) e.step(1.0 / 60);
                ++samples;
                framed += coverage(e, *ride, r.low, r.high) >= 0.05f ? 1 : 0;
            }
            EXPECT_GE(framed * 10, samples * 9)
                << r.ride << " at " << width << "x" << height << ": framed in " << framed << " of "
                << samples << " samples";
        }
}

}  // namespace
