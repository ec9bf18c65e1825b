/*
 * Keeps the engine's list of bodies in step with activation: a body joins it in onActivate and
 * leaves it in onDeactivate, so the two must stay paired. The gravity, kinematic and lock flags
 * are listed by name.
 */
#include "engine/physics/Body.h"

#include "engine/core/Engine.h"
#include "engine/scene_io/Registry.h"

namespace engine {

void Body::describe(engine::TypeBuilder<Body>& t) {
    t.field("useGravity", &Body::useGravity);
    t.field("kinematic", &Body::kinematic);
    t.field("lockPositionX", &Body::lockPositionX);
    t.field("lockPositionY", &Body::lockPositionY);
    t.field("lockPositionZ", &Body::lockPositionZ);
    t.field("lockRotationX", &Body::lockRotationX);
    t.field("lockRotationY", &Body::lockRotationY);
    t.field("lockRotationZ", &Body::lockRotationZ);
}

void Body::onActivate() {
    engine().bodies().add(this);
}
void Body::onDeactivate() {
    engine().bodies().remove(this);
}

}  // namespace engine
