#pragma once

#include "engine/core/Component.h"

namespace game {

// A camera fade that scenes may carry; it does nothing, and no transition depends on it.
class CameraFade : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<CameraFade>& t);
    void FadeIn() {}
    void FadeOut() {}
};

}  // namespace game
