#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Assets.h"

namespace engine {

// A small synthesiser that plays an audio clip's notes (see AudioClip in engine/core/Assets.h).

// Why the tune cannot be played (its first faulty token), or nothing.
std::optional<std::string> tuneError(const AudioClip& clip);

// The clip's length of mono samples in [-1, 1] at `rate` per second: the tune from the start,
// repeated while there is room, its loudest sample at 0.8. A faulty tune gives silence.
std::vector<float> synthesize(const AudioClip& clip, int rate);

}  // namespace engine
