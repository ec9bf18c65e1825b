#pragma once

namespace engine {
class Random;
}

namespace game {

// A smooth random signal in [-1, 1]: a point travelling along the diagonal of the noise plane
// from a seed of its own.
class Noise {
  public:
    struct Point {
        float x = 0, y = 0;
    };

    Noise() = default;
    // Draws the seed: two independent uniform values in [0, 1].
    Noise(engine::Random& random, float speed);

    // Advances the seed by speed x frameSeconds on both axes and returns the noise there.
    float step(float frameSeconds);

    Point seed;
    float speed = 0;
};

}  // namespace game
