/*
 * Moves the object each frame to its starting position plus an offset summed from two noise
 * layers, each with its own signal for x and y. The starting position and the signals are set up
 * at the first frame, and later frames only advance the signals.
 */
#include "game/play/CameraShake.h"

#include "engine/core/Engine.h"
#include "engine/scene_io/Registry.h"

using game::CameraShake;

void CameraShake::describe(engine::TypeBuilder<CameraShake>& t) {
    t.field("bigRadius", &CameraShake::bigRadius, "reach of the slow sway");
    t.field("bigSpeed", &CameraShake::bigSpeed, "speed of the slow sway");
    t.field("smallRadius", &CameraShake::smallRadius, "reach of the fast sway");
    t.field("smallSpeed", &CameraShake::smallSpeed, "speed of the fast sway");
}

namespace game {

void CameraShake::onFirstFrame() {
    initPos = object().worldPosition();
    engine::Random& random = engine().random();
    // The speeds are copied into the signals here, so changing them later has no effect, while the
    // radii are read every frame.
    noiseBigX = Noise(random, bigSpeed);
    noiseBigY = Noise(random, bigSpeed);
    noiseSmallX = Noise(random, smallSpeed);
    noiseSmallY = Noise(random, smallSpeed);
}

void CameraShake::onFrame() {
    const float dt = engine().time().frameSeconds();
    // Each signal lies in [-1, 1], so the default radii keep the offset within 3 + 0.5 = 3.5 units
    // per axis.
    const float bigX = noiseBigX.step(dt), bigY = noiseBigY.step(dt);
    const float smallX = noiseSmallX.step(dt), smallY = noiseSmallY.step(dt);
    // Set outright: the sway overrides any other movement of the object.
    object().setWorldPosition(initPos + engine::Vec3{bigX * bigRadius + smallX * smallRadius,
                                                     bigY * bigRadius + smallY * smallRadius, 0});
}

}  // namespace game
