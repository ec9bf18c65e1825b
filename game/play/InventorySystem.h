#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class AudioSource;
class UiText;
}  // namespace engine

namespace game {

// The park's purchase component: spends the wallet on the current selection, runs each of the
// two rides for one round of its animation and shows the wallet every frame (clearing a note
// that there is not enough money once the wallet has changed).
class InventorySystem : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<InventorySystem>& t);
    // The selection, one pair for the whole game: written by the price tags, read by the buy
    // button, and kept across scene loads (only a ride end clears the name).
    static inline std::string giftName;
    static inline int price = 0;

    static constexpr double kCloseSeconds = 1;

    bool waitBaloon = false;  // the ride flag
    engine::ObjectRef santaCam;
    engine::ObjectRef ballonCam;
    engine::Ref<engine::AudioSource> audioCheck;   // balloon ride sound
    engine::Ref<engine::AudioSource> audioCheck2;  // Santa ride sound
    engine::Ref<engine::Animator> ballonAnim;
    engine::Ref<engine::Animator> santaAnim;
    engine::ObjectRef buydialogue;
    engine::ObjectRef addDialogue;
    engine::Ref<engine::UiText> infotext;
    engine::Ref<engine::UiText> total;

    void onFirstFrame() override;
    void onFrame() override;

    void BuyButton();
    void CanelDialogue();
    void BuyAdd();

  private:
    void endBalloonRide();
    void endSantaRide();
    void closeBuyDialog();

    int walletSeen_ = 0;  // as the last frame read it
};

}  // namespace game
