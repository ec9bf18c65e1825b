#pragma once

#include "engine/core/Component.h"

namespace engine {
class Engine;
}

namespace game {

// The game's one connectivity query.
class CheckInternetConnectionScript : public engine::Component {
  public:
    // True when the platform reports the internet reachable (mobile data or local network).
    static bool isInternetConnected(engine::Engine& engine);
};

}  // namespace game
