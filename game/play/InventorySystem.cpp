/*
 * Carries out purchases from the run's current Sale and keeps the wallet display up to date.
 * BuyButton checks the wallet, then acts by kind of sale; rides and shows go through play, which
 * starts the media and schedules what follows after one round of the animation. A ride then ends
 * in endRide, while a show goes on to load its scene. The waitBaloon flag is raised by play and
 * read by PlayerActive, which hides the children and stops steering meanwhile.
 */
#include "game/play/InventorySystem.h"

#include "engine/core/Engine.h"
#include "engine/media/Animator.h"
#include "engine/media/AudioSource.h"
#include "engine/scene_io/Registry.h"
#include "engine/scene_io/Strings.h"
#include "engine/store/Store.h"
#include "game/SceneRefs.h"
#include "game/state/StoredKeys.h"

using game::InventorySystem;

void InventorySystem::describe(engine::TypeBuilder<InventorySystem>& t) {
    t.runField("giftName", &Sale::giftName, "what the buy button buys (the latest price tag's)");
    t.runField("price", &Sale::price, "its price in wallet units");
    t.field("waitBaloon", &InventorySystem::waitBaloon, "a ride or a show is under way");
    t.field("buydialogue", &InventorySystem::buydialogue, "the buy dialog");
    t.field("addDialogue", &InventorySystem::addDialogue, "the dialog offering ads for coins");
    t.field("infotext", &InventorySystem::infotext, "the buy dialog's info line");
    t.field("total", &InventorySystem::total, "shows the wallet");
    t.op("BuyButton", &InventorySystem::BuyButton);
    t.op("CanelDialogue", &InventorySystem::CanelDialogue);
    t.op("BuyAdd", &InventorySystem::BuyAdd);
}

namespace game {

void InventorySystem::onFirstFrame() {
    // Touching the counters creates them with 0 on a fresh install.
    engine::Store& store = engine().store();
    store.setInt(keys::kGiftBoxCounter, store.getInt(keys::kGiftBoxCounter));
    store.setInt(keys::kSantaCounter, store.getInt(keys::kSantaCounter));
}

void InventorySystem::onFrame() {
    // The refusal note is removed only if the line still holds that exact text, so a message or
    // another text is left alone. A note given at a wallet of 5 stays while the wallet is 5 and
    // goes in the frame that finds 25.
    const int money = engine().store().getInt(keys::kMoney);
    // Stale once the wallet has changed (the coins of an ad came): the note goes then.
    if (money != walletSeen_ && infotext && !notEnough_.empty() && infotext->text == notEnough_)
        setText(infotext, "");
    walletSeen_ = money;
    setText(total, "$$" + std::to_string(money));
}

void InventorySystem::BuyButton() {
    engine::Store& store = engine().store();
    const Sale sale = engine().runState<Sale>();  // a copy: the ride's end clears the name
    // This test comes before the kind is looked at, so it applies to every sale. A wallet equal to
    // the price is enough. The early return also skips the timed closing, which leaves the dialog
    // open with the note in it.
    if (store.getInt(keys::kMoney) < sale.price) {
        notEnough_ =
            engine::strings(engine()).text("shop.not_enough_money", "You do not have enough money");
        setText(infotext, notEnough_);
        walletSeen_ = store.getInt(keys::kMoney);  // the wallet the note is about
        return;
    }
    // Reads the wallet afresh when called. Only the ride and scene cases call it, so a message or
    // an empty sale costs nothing.
    const auto charge = [&] {
        store.setInt(keys::kMoney, store.getInt(keys::kMoney) - sale.price);
    };
    switch (sale.sells) {
        case Sells::Ride:
            // The callback holds its own copy of the sale, because it runs after BuyButton has
            // returned and the player may have selected something else by then.
            play(sale, [this, sale] { endRide(sale); });
            charge();
            setText(infotext, "");
            break;
        case Sells::Scene:
            // Charged before any scene load is asked for, so the payment is stored whether or not
            // there is a show first.
            charge();
            // Without an animation there is no show to time, so the scene is loaded at once and
            // the camera, sound and bow are skipped.
            if (sale.animation) {
                engine().log().line("The show begins: " + sale.giftName);
                play(sale, [this, sale] {
                    engine().log().line("The show is over: " + sale.giftName);
                    if (!sale.showEnd) return engine().scenes().load(sale.sceneIndex);
                    switchObject(sale.showEnd, true);
                    callAfter(kShowEndSeconds,
                              [this, sale] { engine().scenes().load(sale.sceneIndex); });
                });
            } else {
                engine().scenes().load(sale.sceneIndex);
            }
            break;
        case Sells::Message:
            setText(infotext, engine::strings(engine()).text(sale.messageKey, sale.message));
            break;
        case Sells::Nothing:
            break;
    }
    // The dialog closes one second after the purchase, not at the end of the ride, which may still
    // be running.
    callAfter(kCloseSeconds, &InventorySystem::closeBuyDialog);
}

void InventorySystem::CanelDialogue() {
    switchObject(buydialogue, false);
    switchObject(addDialogue, false);
}

void InventorySystem::BuyAdd() {
    switchObject(addDialogue, true);
}

// A ride's end leaves the cameras as they are: the player's view takes over by priority.
void InventorySystem::play(const Sale& sale, std::function<void()> after) {
    enableComponent(sale.animation, true);
    waitBaloon = true;
    // Buying a ride with the same camera again leaves it on instead of switching it off first.
    // Otherwise the previous ride's camera goes off before the new one comes on.
    if (rideCamera_.get() != sale.camera.get()) switchObject(rideCamera_, false);
    switchObject(sale.camera, true);
    rideCamera_ = sale.camera;
    enableComponent(sale.sound, true);
    // One round of its animation, as the scene gives it; with no animation, no time.
    callAfter(sale.animation ? sale.animation->length : 0, std::move(after));
}

// Lowering the flag lets PlayerActive show the child and allow steering again at its next frame.
// Only the name is cleared from the selection; its price and kind remain. Shows do not pass
// through here, so their flag stays up until the scene is loaded.
void InventorySystem::endRide(const Sale& sale) {
    engine().runState<Sale>().giftName.clear();
    waitBaloon = false;
    enableComponent(sale.animation, false);
    enableComponent(sale.sound, false);
}

void InventorySystem::closeBuyDialog() {
    switchObject(buydialogue, false);
}

}  // namespace game
