/*
 * Advances both seed coordinates equally and rescales the Perlin noise there, so that 0.5 becomes
 * 0 and 1 stays 1.
 */
#include "game/play/Noise.h"

#include "engine/core/Random.h"
#include "engine/platform/Noise.h"

namespace game {

Noise::Noise(engine::Random& random, float speed) : speed(speed) {
    seed.x = random.value();
    seed.y = random.value();
}

float Noise::step(float frameSeconds) {
    seed.x += speed * frameSeconds;
    seed.y += speed * frameSeconds;
    return 2 * engine::perlinNoise(seed.x, seed.y) - 1;
}

}  // namespace game
