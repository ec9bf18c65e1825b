#pragma once

#include "engine/core/Component.h"

namespace engine {

// A physics body: what may move it, and whether gravity pulls it. Bodies are what zones notice.
// Bodies move only by their controllers and by the game (no falling is simulated), so the flags
// are state the game reads and writes.
class Body : public Component {
  public:
    static void describe(engine::TypeBuilder<Body>& t);
    bool useGravity = true;
    bool kinematic = false;
    bool lockPositionX = false, lockPositionY = false, lockPositionZ = false;
    bool lockRotationX = false, lockRotationY = false, lockRotationZ = false;

    void onActivate() override;
    void onDeactivate() override;

    void clearLocks() {
        lockPositionX = lockPositionY = lockPositionZ = false;
        lockRotationX = lockRotationY = lockRotationZ = false;
    }
};

}  // namespace engine
