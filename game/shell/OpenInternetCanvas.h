#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

// The connectivity gate. It survives every scene load together with the ad host and its
// connectivity canvas; at creation and at each focus gain it puts up the canvas and switches the
// host off while offline, or the reverse while online, and from the launch scene it opens the
// menu 3 s after finding the device connected.
class OpenInternetCanvas : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<OpenInternetCanvas>& t);
    engine::ObjectRef InternetCheckCanvas;
    engine::ObjectRef AddCallPrefab;

    void onCreate() override;
    void onFocus(bool hasFocus) override;
    void LoadNextScene();
    void LoadNextSceneButton();

  private:
    void followConnection();
};

}  // namespace game
