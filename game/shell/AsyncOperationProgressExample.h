#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneManager.h"

namespace game {

// The loading panel: loads a scene by name in the background and holds the switch until the
// load reaches 0.9 and the panel has been up long enough (PlayNow). A bar on the panel (the
// first UiBar in its tree) shows the load's progress while it runs.
class AsyncOperationProgressExample : public engine::Component, public engine::LoadingPanel {
  public:
    static void describe(engine::TypeBuilder<AsyncOperationProgressExample>& t);
    std::string SceneName;

    void onFirstFrame() override;
    void LoadButton(const std::string& SceneName);
    void PlayNow();

    void loadWithPanel(const std::string& sceneName) override { LoadButton(sceneName); }

  private:
    engine::Routine LoadScene(std::string sceneName);  // by value: the routine outlives the call
    void showProgress(float progress, bool loading);

    bool isPlayClick = false;
};

}  // namespace game
