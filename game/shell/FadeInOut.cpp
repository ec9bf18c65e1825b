/*
 * Fades a scene in from an image's colour and out to black before loading the next. Frames drive
 * the fade-in while sceneStarting is set; EndScene clears that flag and hands over to a routine
 * that darkens once a frame. Both directions work on the colour returned by shade().
 */
#include "game/shell/FadeInOut.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/scene_io/Registry.h"

using game::FadeInOut;

void FadeInOut::describe(engine::TypeBuilder<FadeInOut>& t) {
    t.field("FadeImg", &FadeInOut::FadeImg, "the full-screen image it fades");
    t.field("fadeSpeed", &FadeInOut::fadeSpeed, "how fast it fades");
    t.field("sceneStarting", &FadeInOut::sceneStarting, "the scene is fading in");
    t.field("au", &FadeInOut::au, "the sound faded with it");
    t.op("EndScene", &FadeInOut::EndScene);
}

namespace game {

namespace {
constexpr float kClearAlpha = 0.05f;  // at or below: the fade-in is over
constexpr float kBlackAlpha = 0.95f;  // at or above: the fade-out loads its scene
}  // namespace

void FadeInOut::onCreate() {
    if (engine::UiImage* img = FadeImg.get())
        img->object().setLocalScale({engine().screenWidth(), engine().screenHeight(), 0});
}

void FadeInOut::onFrame() {
    if (sceneStarting) StartScene();
}

void FadeInOut::EndScene(int SceneNumber) {
    // Must be cleared before the routine starts, or the fade-in would keep lightening the colour
    // the routine darkens.
    sceneStarting = false;
    startRoutine(EndSceneRoutine(SceneNumber));
}

engine::Routine FadeInOut::EndSceneRoutine(int SceneNumber) {
    if (engine::UiImage* img = FadeImg.get()) img->setEnabled(true);
    for (;;) {
        FadeToBlack();
        if (shade().a >= kBlackAlpha) {
            engine().scenes().load(SceneNumber);
            co_return;
        }
        co_await engine::nextFrame();
    }
}

void FadeInOut::StartScene() {
    FadeToClear();
    if (shade().a > kClearAlpha) return;
    // The lerp only approaches clear, so the last remainder is snapped away once alpha is at most
    // 0.05.
    shade() = engine::Color::clear();
    if (engine::UiImage* img = FadeImg.get()) img->setEnabled(false);
    sceneStarting = false;
}

void FadeInOut::FadeToClear() {
    // Moves a share of the remaining distance: at speed 1.5 and 0.02 s frames that is 0.03, so
    // alpha goes 1, 0.97, 0.941 and passes 0.05 after 99 frames, about 2 s.
    shade() = engine::Color::lerp(shade(), engine::Color::clear(),
                                  fadeSpeed * engine().time().frameSeconds());
}

void FadeInOut::FadeToBlack() {
    const float dt = engine().time().frameSeconds();
    shade() = engine::Color::lerp(shade(), engine::Color::black(), fadeSpeed * dt);
    // A volume has no meaning below silence.
    if (engine::AudioSource* source = au.get())
        source->volume = std::max(0.0f, source->volume - dt / 3);
}

engine::Color& FadeInOut::shade() {
    engine::UiImage* img = FadeImg.get();
    return img ? img->color : ownShade_;
}

}  // namespace game
