/*
 * Lists the active cameras with the engine, picks the one that gets the view, and turns screen
 * points into world rays.
 */
#include "engine/media/Camera.h"

#include <cmath>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/scene_io/Registry.h"

namespace engine {

void Camera::describe(engine::TypeBuilder<Camera>& t) {
    t.field("priority", &Camera::priority,
            "the enabled camera of highest priority draws the scene");
    t.field("fieldOfView", &Camera::fieldOfView, "vertical, in degrees");
    t.field("background", &Camera::background, "the colour behind everything");
}

void Camera::screenRay(float px, float py, float width, float height, Vec3& origin,
                       Vec3& dir) const {
    // Dividing by 360 rather than 180 gives half the angle in radians: 60 degrees becomes 30,
    // whose tangent is about 0.577.
    const float tanHalf = std::tan(fieldOfView * std::numbers::pi_v<float> / 360.0f);
    const float aspect = height > 0 ? width / height : 1;
    const float nx = (2 * px / width - 1) * tanHalf * aspect;
    // Pixel y grows downwards and the camera's y upwards, so the top row maps to +1 and the bottom
    // to -1 before scaling.
    const float ny = (1 - 2 * py / height) * tanHalf;
    origin = object().worldPosition();
    dir = object().worldRotation().rotate(Vec3{nx, ny, 1}).normalized();
}

Camera* Camera::current(Engine& engine) {
    Camera* best = nullptr;
    // On equal priority the camera listed first stays; an empty list gives null.
    for (Camera* c : engine.cameras().items())
        if (!best || c->priority > best->priority) best = c;
    return best;
}

void Camera::onActivate() {
    engine().cameras().add(this);
}
void Camera::onDeactivate() {
    engine().cameras().remove(this);
}

}  // namespace engine
