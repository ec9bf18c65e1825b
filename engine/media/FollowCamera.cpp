/*
 * Places its object at a fixed world offset from the target each late frame; without a target it
 * stays put.
 */
#include "engine/media/FollowCamera.h"

#include "engine/core/Object.h"
#include "engine/scene_io/Registry.h"

namespace engine {

void FollowCamera::describe(engine::TypeBuilder<FollowCamera>& t) {
    t.field("target", &FollowCamera::target, "the object it follows");
    t.field("offset", &FollowCamera::offset, "where it stays from the target");
}

void FollowCamera::onLateFrame() {
    if (Object* t = target.get()) {
        // Moved first, because the look direction depends on the new position.
        object().setWorldPosition(t->worldPosition() + offset);
        object().lookAt(t->worldPosition());
    }
}

}  // namespace engine
