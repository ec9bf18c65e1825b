#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/gui/Ui.h"
#include "engine/media/AudioSource.h"

namespace game {

// A full-screen image over the scene: cleared frame by frame when the scene starts; darkened
// (with the sound lowered) when a control asks for another scene, which loads once the image is
// nearly opaque. Without an image the fades keep their timing on a colour of their own; without
// an audio source nothing is lowered.
class FadeInOut : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<FadeInOut>& t);
    engine::Ref<engine::UiImage> FadeImg;
    float fadeSpeed = 1.5f;
    bool sceneStarting = true;  // while true, each frame runs one fade-in step
    engine::Ref<engine::AudioSource> au;

    void onCreate() override;
    void onFrame() override;
    void EndScene(int SceneNumber);
    engine::Routine EndSceneRoutine(int SceneNumber);

  private:
    void StartScene();
    void FadeToClear();
    void FadeToBlack();
    engine::Color& shade();

    engine::Color ownShade_ = engine::Color::clear();  // stands in for a missing image
};

}  // namespace game
