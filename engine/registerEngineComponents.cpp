/*
 * Fills the global registry with the engine's own component types. Each add runs the type's
 * describe, if it has one, and appends an entry without looking for an earlier one of that name,
 * hence the single call at start.
 */
#include "engine/registerEngineComponents.h"

#include "engine/device/ActionLauncher.h"
#include "engine/gui/Ui.h"
#include "engine/media/Animation.h"
#include "engine/media/Animator.h"
#include "engine/media/AudioListener.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Camera.h"
#include "engine/media/FollowCamera.h"
#include "engine/media/Mesh.h"
#include "engine/physics/Body.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/scene_io/Registry.h"

namespace engine {

void registerEngineComponents() {
    engine::Registry& r = engine::Registry::global();
    // The string, not the C++ class name, is what lookups by name compare, so renaming a class
    // here need not touch scene files, while changing a string does.
    r.add<ActionLauncher>("ActionLauncher");
    r.add<Canvas>("Canvas");
    r.add<UiBar>("UiBar");
    r.add<UiButton>("UiButton");
    r.add<UiImage>("UiImage");
    r.add<UiText>("UiText");
    r.add<Animation>("Animation");
    r.add<Animator>("Animator");
    r.add<AudioSource>("AudioSource");
    r.add<AudioListener>("AudioListener");
    r.add<Camera>("Camera");
    r.add<FollowCamera>("FollowCamera");
    r.add<Mesh>("Mesh");
    r.add<Body>("Body");
    r.add<CharacterController>("CharacterController");
    r.add<Collider>("Collider");
}

}  // namespace engine
