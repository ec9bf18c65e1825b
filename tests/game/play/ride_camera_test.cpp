#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/media/Animator.h"
#include "engine/media/Camera.h"
#include "engine/media/Mesh.h"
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

// A part of the park as drawn: one of the unit shapes (scripts/art/models.py), placed.
struct Part {
    std::string name;
    engine::Mesh::Shape shape;
    engine::Vec3 position;
    engine::Quat rotation;
    engine::Vec3 scale;
};

// Every shape drawn in the world, models opened into their parts as the renderer opens them,
// but flat ground.
void collect(const engine::Object& o, const engine::Vec3& position, const engine::Quat& rotation,
             const engine::Vec3& scale, const std::string& name, std::vector<Part>& parts,
             int depth = 0) {
    if (depth > 8) return;
    for (const auto& c : o.components()) {
        const auto* mesh = dynamic_cast<const engine::Mesh*>(c.get());
        if (!mesh || !mesh->enabled()) continue;
        if (const engine::Object* model = mesh->model.get())
            collect(*model, position, rotation * model->localRotation(), model->localScale(), name,
                    parts, depth + 1);
        else if (mesh->shape != engine::Mesh::Shape::Plane)
            parts.push_back({name + "/" + o.name(), mesh->shape, position, rotation, scale});
    }
    if (depth == 0) return;  // a scene object's children are objects of their own
    for (const engine::Object* child : o.children())
        if (child->switchedOn())
            collect(*child, position + rotation.rotate(child->localPosition() * scale),
                    rotation * child->localRotation(), scale * child->localScale(), name, parts,
                    depth);
}

// Whether a point in a unit shape's own space lies inside it.
bool inside(engine::Mesh::Shape shape, engine::Vec3 p) {
    using S = engine::Mesh::Shape;
    const float across = std::hypot(p.x, p.z);
    switch (shape) {
        case S::Sphere:
            return std::hypot(across, p.y) <= 0.5f;
        case S::Cylinder:
            return across <= 0.5f && std::abs(p.y) <= 0.5f;
        case S::Cone:  // its tip at the top
            return std::abs(p.y) <= 0.5f && across <= 0.5f * (0.5f - p.y);
        case S::Torus:  // a ring 1 across, its tube 0.25 thick
            return std::hypot(across - 0.375f, p.y) <= 0.125f;
        case S::Capsule:  // 0.5 across, 1 high
            return std::hypot(across, std::max(0.0f, std::abs(p.y) - 0.25f)) <= 0.25f;
        case S::Box:
        case S::Plane:
            break;
    }
    return std::abs(p.x) <= 0.5f && std::abs(p.y) <= 0.5f && std::abs(p.z) <= 0.5f;
}

// The first part of the park that the sight line from `from` to `to` passes through, or
// nothing: points every 5 cm along it, in each near part's own space.
std::optional<std::string> blocked(const std::vector<Part>& parts, engine::Vec3 from,
                                   engine::Vec3 to) {
    const engine::Vec3 d = to - from;
    const float length = std::hypot(d.x, d.y, d.z);
    for (const Part& p : parts) {
        // Far from the line: its bounding sphere misses it.
        const float reach = 0.5f * std::hypot(p.scale.x, p.scale.y, p.scale.z);
        const engine::Vec3 c = p.position - from;
        const float along =
            std::clamp((c.x * d.x + c.y * d.y + c.z * d.z) / (length * length), 0.0f, 1.0f);
        const engine::Vec3 off = c - d * along;
        if (std::hypot(off.x, off.y, off.z) > reach) continue;
        const engine::Quat back = p.rotation.inverse();
        for (float t = 0; t <= length; t += 0.05f) {
            const engine::Vec3 v = back.rotate(from + d * (t / length) - p.position);
            if (inside(p.shape, {v.x / p.scale.x, v.y / p.scale.y, v.z / p.scale.z})) return p.name;
        }
    }
    return std::nullopt;
}

engine::Object* named(engine::Engine& e, const std::string& name) {
    for (const auto& o : e.objects())
        if (o->name() == name) return o.get();
    return nullptr;
}

// Each ride's camera frames its ride: in at least nine samples of ten over the whole ride, the
// model (the sleigh with its reindeer, the balloon with its basket) covers a twentieth of the
// screen or more, on a wide window and on a phone held upright; and in every sample nothing of
// the park (a sign, a post, a tent, a tree) stands between the camera and the ride: its middle
// and points most of the way to each face.
TEST(RideCamera, FramesItsRideAndSeesItForTheWholeRide) {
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
            const std::optional<std::string> error = harness::openShippedScene(e, 2, "park");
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
            std::vector<Part> parts;
            std::vector<std::string> hidden;
            for (float t = 0; t < length; t += 0.5f) {
                for (int i = 0; i < 30; ++i) e.step(1.0 / 60);
                ++samples;
                framed += coverage(e, *ride, r.low, r.high) >= 0.05f ? 1 : 0;
                parts.clear();
                e.forEachActive<engine::Mesh>([&](engine::Mesh& m) {
                    const engine::Object& o = m.object();
                    for (const engine::Object* up = &o; up; up = up->parent())
                        if (up == ride) return;
                    collect(o, o.worldPosition(), o.worldRotation(), o.worldScale(), o.path(),
                            parts);
                });
                // The model's middle, and six points six tenths of the way to its faces.
                const engine::Vec3 eye = engine::Camera::current(e)->object().worldPosition();
                const engine::Vec3 mid = (r.low + r.high) * 0.5f, half = (r.high - r.low) * 0.3f;
                for (const engine::Vec3 toward : {engine::Vec3{0, 0, 0},
                                                  {half.x, 0, 0},
                                                  {-half.x, 0, 0},
                                                  {0, half.y, 0},
                                                  {0, -half.y, 0},
                                                  {0, 0, half.z},
                                                  {0, 0, -half.z}})
                    if (auto part = blocked(parts, eye, ride->worldPosition() + mid + toward)) {
                        hidden.push_back(std::to_string(t) + " s: " + *part);
                        break;
                    }
            }
            EXPECT_TRUE(hidden.empty())
                << r.ride << " at " << width << "x" << height << ", hidden by the park in "
                << hidden.size() << " of " << samples << " samples, first at " << hidden.front();
            EXPECT_GE(framed * 10, samples * 9)
                << r.ride << " at " << width << "x" << height << ": framed in " << framed << " of "
                << samples << " samples";
        }
}

}  // namespace
