#pragma once

namespace engine {

// Smooth 2D gradient noise with values in [0, 1]; equal inputs give equal outputs.
float perlinNoise(float x, float y);

}  // namespace engine
