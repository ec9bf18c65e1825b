#pragma once

#include "engine/core/Component.h"

namespace engine {

// Where the scene is heard from: a marker, with no fields and no hooks.
class AudioListener : public Component {};

}  // namespace engine
