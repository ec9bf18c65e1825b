#pragma once

#include "engine/core/Component.h"

namespace engine {

// Moves its object over the ground plane from the input axes, in world x and z, turning it to
// face where it walks. The park's player body carries one.
class CharacterController : public Component {
  public:
    static void describe(engine::TypeBuilder<CharacterController>& t);
    float speed = 4.0f;  // units per second of frame time

    void onActivate() override;
    void onDeactivate() override;

    void move(float axisX, float axisZ, float dt);
};

}  // namespace engine
