#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/play/Noise.h"

namespace game {

// Sways its object around its starting position with a slow and a fast layer of smooth noise,
// on x and y only.
class CameraShake : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<CameraShake>& t);
    float bigRadius = 3.0f;
    float bigSpeed = 0.5f;
    float smallRadius = 0.5f;
    float smallSpeed = 2.0f;

    void onFirstFrame() override;
    void onFrame() override;

  private:
    engine::Vec3 initPos;
    Noise noiseBigX, noiseBigY, noiseSmallX, noiseSmallY;
};

}  // namespace game
