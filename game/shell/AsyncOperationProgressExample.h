#pragma once

#include <string>

#include "engine/core/Component.h"

namespace game {

// The loading panel: loads a scene by name in the background and holds the switch until the
// load reaches 0.9 and the panel has been up long enough (PlayNow).
class AsyncOperationProgressExample : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<AsyncOperationProgressExample>& t);
    std::string SceneName;

    void onFirstFrame() override;
    void LoadButton(const std::string& SceneName);
    void PlayNow();

  private:
    engine::Routine LoadScene(std::string sceneName);  // by value: the routine outlives the call

    bool isPlayClick = false;
};

}  // namespace game
