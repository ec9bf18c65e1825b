/*
 * Makes a single copy of the referenced model at a fixed position, unrotated, on the component's
 * first frame; an unset reference places nothing.
 */
#include "game/play/PositionGorrila.h"

#include "engine/core/Engine.h"
#include "engine/scene_io/Registry.h"

using game::PositionGorrila;

void PositionGorrila::describe(engine::TypeBuilder<PositionGorrila>& t) {
    t.field("gorilla", &PositionGorrila::gorilla, "the model it copies into the park");
}

namespace game {

void PositionGorrila::onFirstFrame() {
    if (engine::Object* model = gorilla.get())
        engine().copy(*model, kPosition, engine::Quat::identity());
}

}  // namespace game
