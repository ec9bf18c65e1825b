#pragma once

#include <functional>

#include "sdk/sim/Profile.h"

namespace engine {
class Engine;
}

// The consent service's stand-in: it tells an app, before any ad network starts, whether a
// consent law covers the device, as a consent SDK asks its server at launch.
namespace sdk::consent {

using Region = sim::Region;

// `answer` gets the region on the main thread, once; where no law applies (Region::Other) at
// once, before this returns, with nothing sent. Without a simulator it gets Region::Other.
void askRegion(engine::Engine& app, std::function<void(Region)> answer);

}  // namespace sdk::consent
