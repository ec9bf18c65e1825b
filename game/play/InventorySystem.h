#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/play/ClickableObjects.h"

namespace engine {
class UiText;
}  // namespace engine

namespace game {

// The park's purchase component: spends the wallet on the current selection (Sale, which the
// price tags write) as it says, a ride or a show for one round of its animation, and shows the
// wallet every frame. Its class-wide giftName and price are the run's Sale.
class InventorySystem : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<InventorySystem>& t);

    static constexpr double kCloseSeconds = 1;
    static constexpr double kShowEndSeconds = 2;  // a show's bow, when it has one

    bool waitBaloon = false;  // the ride flag, up during a ride or a show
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
    // The sale's animation, camera and sound for one round of the animation, the ride flag up;
    // then `after`.
    void play(const Sale& sale, std::function<void()> after);
    void endRide(const Sale& sale);
    void closeBuyDialog();

    engine::ObjectRef rideCamera_;  // the latest ride's, switched off when another starts
};

}  // namespace game
