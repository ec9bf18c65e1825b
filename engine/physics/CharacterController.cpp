/*
 * Walks an object by input axes; the controller is listed in the engine's controllers() only while
 * it is active.
 */
#include "engine/physics/CharacterController.h"

#include "engine/core/Engine.h"
#include "engine/scene_io/Registry.h"

namespace engine {

void CharacterController::describe(engine::TypeBuilder<CharacterController>& t) {
    t.field("speed", &CharacterController::speed, "units per second of frame time");
}

void CharacterController::move(float axisX, float axisZ, float dt) {
    // Zero axes give no direction to face, so the object keeps its last rotation.
    if (axisX == 0 && axisZ == 0) return;
    Object& o = object();
    // The axes' length is kept: at speed 4 and dt 0.1, an axis of 0.5 moves 0.2 units.
    const Vec3 dir = Vec3{axisX, 0, axisZ};
    o.setWorldPosition(o.worldPosition() + dir * (speed * dt));
    o.setWorldRotation(Quat::facing(dir));
}

void CharacterController::onActivate() {
    engine().controllers().add(this);
}
void CharacterController::onDeactivate() {
    engine().controllers().remove(this);
}

}  // namespace engine
