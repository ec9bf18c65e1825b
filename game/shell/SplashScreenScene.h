#pragma once

#include "engine/core/Component.h"

namespace game {

// The splash: opens the menu 3 s after its first frame when the device is connected, and never
// checks again.
class SplashScreenScene : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<SplashScreenScene>& t);
    void onFirstFrame() override;
    void LoadNextScene();
};

}  // namespace game
