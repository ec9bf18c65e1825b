/*
 * Describes a body's gravity, kinematic and lock settings to the registry and keeps it in the
 * engine's list of bodies while it is active. The settings are plain state here: neither hook
 * reads them or moves the object.
 */
#include "engine/physics/Body.h"

#include "engine/core/Engine.h"
#include "engine/scene_io/Registry.h"

namespace engine {

void Body::describe(engine::TypeBuilder<Body>& t) {
    t.field("useGravity", &Body::useGravity,
            "gravity pulls it (state the game reads; nothing falls)");
    t.field("kinematic", &Body::kinematic, "moved by the game only");
    t.field("lockPositionX", &Body::lockPositionX, "its x position is held");
    t.field("lockPositionY", &Body::lockPositionY, "its y position is held");
    t.field("lockPositionZ", &Body::lockPositionZ, "its z position is held");
    t.field("lockRotationX", &Body::lockRotationX, "its rotation about x is held");
    t.field("lockRotationY", &Body::lockRotationY, "its rotation about y is held");
    t.field("lockRotationZ", &Body::lockRotationZ, "its rotation about z is held");
}

// Adds this object's own pointer, which onDeactivate must take out again.
void Body::onActivate() {
    engine().bodies().add(this);
}
void Body::onDeactivate() {
    engine().bodies().remove(this);
}

}  // namespace engine
