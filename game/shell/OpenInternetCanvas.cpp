#include "game/shell/OpenInternetCanvas.h"

#include "engine/core/Engine.h"
#include "engine/scene_io/Registry.h"
#include "game/SceneRefs.h"
#include "game/shell/CheckInternetConnectionScript.h"
#include "scenes/SceneIndex.h"

using game::OpenInternetCanvas;

void OpenInternetCanvas::describe(engine::TypeBuilder<OpenInternetCanvas>& t) {
    t.field("InternetCheckCanvas", &OpenInternetCanvas::InternetCheckCanvas,
            "the canvas shown while offline");
    t.field("AddCallPrefab", &OpenInternetCanvas::AddCallPrefab,
            "the ad host it switches on while online");
    t.op("LoadNextScene", &OpenInternetCanvas::LoadNextScene);
    t.op("LoadNextSceneButton", &OpenInternetCanvas::LoadNextSceneButton);
}

namespace game {

void OpenInternetCanvas::onCreate() {
    engine().keepAcrossLoads(object());
    if (engine::Object* host = AddCallPrefab.get()) engine().keepAcrossLoads(*host);
    // The canvas is switched in every scene, so it must outlive the launch scene too (a no-op
    // when it sits under the gate).
    if (engine::Object* canvas = InternetCheckCanvas.get()) engine().keepAcrossLoads(*canvas);
    followConnection();
}

void OpenInternetCanvas::onFocus(bool hasFocus) {
    if (hasFocus) followConnection();
}

void OpenInternetCanvas::LoadNextScene() {
    engine().scenes().load(scenes::kMenuScene);
}

void OpenInternetCanvas::LoadNextSceneButton() {
    if (engine().scenes().activeBuildIndex() == scenes::kLaunchScene)
        callAfter(3.0, &OpenInternetCanvas::LoadNextScene);
}

void OpenInternetCanvas::followConnection() {
    const bool online = CheckInternetConnectionScript::isInternetConnected(engine());
    switchObject(InternetCheckCanvas, !online);
    switchObject(AddCallPrefab, online);
    if (online) LoadNextSceneButton();  // schedules the menu only from the launch scene
}

}  // namespace game
