/*
 * Answers the connectivity question by passing on the platform's reachability state, asked afresh
 * at each call.
 */
#include "game/shell/CheckInternetConnectionScript.h"

#include "engine/core/Engine.h"
#include "engine/scene_io/Registry.h"

using game::CheckInternetConnectionScript;

namespace game {

bool CheckInternetConnectionScript::isInternetConnected(engine::Engine& engine) {
    return engine.app().internetReachable();
}

}  // namespace game
