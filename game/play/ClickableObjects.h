#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class AudioSource;
class UiText;
}  // namespace engine

namespace game {

// What a price tag sells, as the buy button carries it out.
enum class Sells {
    Nothing,  // shown and selected; buying does nothing
    Ride,     // its animation, camera and sound, for one round of the animation
    Scene,    // its show (the same three, when it has them), then the scene of sceneIndex
    Message,  // no charge: its message in the buy dialog's info line
};
// How a price tag is offered: the player walks into its zone (the dialog opens), or taps it.
enum class OfferedBy { Zone, Tap };

// The selection a price tag writes and the buy button works from: one for the run, kept across
// scene loads (only a ride's end clears the name), Engine::runState<Sale>(). Its `giftName` and
// `price` are InventorySystem's class-wide fields.
struct Sale {
    std::string giftName;
    int price = 0;
    Sells sells = Sells::Nothing;
    engine::Ref<engine::Animator> animation;
    engine::ObjectRef camera;
    engine::Ref<engine::AudioSource> sound;
    engine::ObjectRef showEnd;
    int sceneIndex = -1;
    std::string message, messageKey;
};

// A price tag: a zone that opens the buy dialog while the player stands in it, or a thing the
// player taps. It shows its title and price line and writes the selection (Sale).
class ClickableObjects : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<ClickableObjects>& t);
    engine::ObjectRef buydialogue;
    engine::Ref<engine::UiText> textGiftName;
    engine::Ref<engine::UiText> textGiftPrice;
    engine::Ref<engine::UiText> textInfo;
    int price = 0;  // in wallet units; the price line shows it

    Sells sells = Sells::Nothing;
    OfferedBy offeredBy = OfferedBy::Zone;
    std::string giftName;         // what the selection names it ("": the object's name)
    std::string title, titleKey;  // the name line ("": the object's name)
    std::string priceLine = " For {price}$", priceLineKey = "shop.ride_price";
    engine::Ref<engine::Animator> rideAnimation;
    engine::ObjectRef rideCamera;
    engine::Ref<engine::AudioSource> rideSound;
    engine::ObjectRef showEnd;  // switched on when a show is over, before its scene loads
    int sceneIndex = -1;
    std::string message, messageKey;

    // A negative price (a purchase would pay the child) and a scene sale with no scene are
    // refused; a price of 0 is noted.
    std::optional<std::string> check() const;
    std::vector<std::string> notes() const;

    void onFirstFrame() override;
    void onZoneEnter(engine::Object& body) override;
    void onZoneExit(engine::Object& body) override;
    void onTap() override;

  private:
    void showTitle();
    // Shows the price line and writes the selection.
    void select();
};

}  // namespace game
