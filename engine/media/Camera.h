#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Engine;

// A view of the scene. The view goes to the highest-priority camera on an active object.
class Camera : public Component {
  public:
    static void describe(engine::TypeBuilder<Camera>& t);
    int priority = 0;
    float fieldOfView = 60.0f;  // vertical, degrees
    Color background{0.55f, 0.75f, 0.95f, 1};

    void onActivate() override;
    void onDeactivate() override;

    // The ray through a screen point (pixels): origin and unit direction in world space.
    void screenRay(float px, float py, float width, float height, Vec3& origin, Vec3& dir) const;

    // The camera the view goes to now, or null.
    static Camera* current(Engine& engine);
};

}  // namespace engine
