/*
 * Loads a scene in the background while a bar follows its progress. The first frame starts both
 * the load routine and a timer; the routine polls once a frame, and the timer's PlayNow sets the
 * flag it waits for. LoadButton starts the same routine for a scene named by the caller.
 */
#include "game/shell/AsyncOperationProgressExample.h"

#include "engine/core/Engine.h"
#include "engine/gui/Ui.h"
#include "engine/scene_io/Registry.h"

using game::AsyncOperationProgressExample;

void AsyncOperationProgressExample::describe(
    engine::TypeBuilder<AsyncOperationProgressExample>& t) {
    t.field("SceneName", &AsyncOperationProgressExample::SceneName, "the scene it loads by name");
    t.op("LoadButton", &AsyncOperationProgressExample::LoadButton);
    t.op("PlayNow", &AsyncOperationProgressExample::PlayNow);
}

namespace game {

void AsyncOperationProgressExample::onFirstFrame() {
    startRoutine(LoadScene(SceneName));
    callAfter(4.13, &AsyncOperationProgressExample::PlayNow);
}

void AsyncOperationProgressExample::LoadButton(const std::string& sceneName) {
    startRoutine(LoadScene(sceneName));
}

void AsyncOperationProgressExample::PlayNow() {
    isPlayClick = true;
}

engine::Routine AsyncOperationProgressExample::LoadScene(std::string sceneName) {
    co_await engine::nextFrame();
    auto load = engine().scenes().loadAsync(sceneName);
    if (!load) co_return;  // no scene of that name
    load->setAllowActivation(false);
    engine().log().line("Pro :" + engine::toText(load->progress()));
    while (!load->done()) {
        // Both conditions must hold: a load at 0.9 after 2 s keeps waiting until PlayNow runs at
        // 4.13 s, and one still at 0.5 by then goes on loading.
        if (load->progress() >= 0.9f && isPlayClick) load->setAllowActivation(true);
        showProgress(load->progress(), true);
        co_await engine::nextFrame();
    }
    showProgress(1, false);
}

void AsyncOperationProgressExample::showProgress(float progress, bool loading) {
    // A panel without a bar still loads.
    if (auto* bar = object().findInChildren<engine::UiBar>()) {
        bar->value = progress;
        bar->setEnabled(loading);
    }
}

}  // namespace game
