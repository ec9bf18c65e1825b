/*
 * Asks for connectivity once, at the first frame: online schedules LoadNextScene after 3 s,
 * offline schedules nothing. LoadNextScene is also registered as an operation and makes no
 * connectivity test of its own.
 */
#include "game/shell/SplashScreenScene.h"

#include "engine/core/Engine.h"
#include "engine/scene_io/Registry.h"
#include "game/shell/CheckInternetConnectionScript.h"
#include "scenes/SceneIndex.h"

using game::SplashScreenScene;

void SplashScreenScene::describe(engine::TypeBuilder<SplashScreenScene>& t) {
    t.op("LoadNextScene", &SplashScreenScene::LoadNextScene);
}

namespace game {

void SplashScreenScene::onFirstFrame() {
    if (CheckInternetConnectionScript::isInternetConnected(engine()))
        callAfter(3.0, &SplashScreenScene::LoadNextScene);
}

void SplashScreenScene::LoadNextScene() {
    engine().scenes().load(scenes::kMenuScene);
}

}  // namespace game
