#include "game/play/InventorySystem.h"

#include "engine/core/Engine.h"
#include "engine/media/Animator.h"
#include "engine/media/AudioSource.h"
#include "engine/scene_io/Registry.h"
#include "engine/store/Store.h"
#include "game/SceneRefs.h"
#include "game/state/StoredKeys.h"
#include "scenes/SceneIndex.h"

using game::InventorySystem;

void InventorySystem::describe(engine::TypeBuilder<InventorySystem>& t) {
    t.classField("giftName", &InventorySystem::giftName,
                 "what the buy button buys (the latest price tag's)");
    t.classField("price", &InventorySystem::price, "its price in wallet units");
    t.field("waitBaloon", &InventorySystem::waitBaloon, "a ride is under way");
    t.field("santaCam", &InventorySystem::santaCam, "the Santa ride's camera");
    t.field("ballonCam", &InventorySystem::ballonCam, "the balloon ride's camera");
    t.field("audioCheck", &InventorySystem::audioCheck, "the balloon ride's sound");
    t.field("audioCheck2", &InventorySystem::audioCheck2, "the Santa ride's sound");
    t.field("ballonAnim", &InventorySystem::ballonAnim, "moves the balloon on its ride");
    t.field("santaAnim", &InventorySystem::santaAnim, "moves the sleigh on its ride");
    t.field("buydialogue", &InventorySystem::buydialogue, "the buy dialog");
    t.field("addDialogue", &InventorySystem::addDialogue, "the dialog offering ads for coins");
    t.field("infotext", &InventorySystem::infotext, "the buy dialog's info line");
    t.field("total", &InventorySystem::total, "shows the wallet");
    t.op("BuyButton", &InventorySystem::BuyButton);
    t.op("CanelDialogue", &InventorySystem::CanelDialogue);
    t.op("BuyAdd", &InventorySystem::BuyAdd);
}

namespace game {

namespace {
constexpr const char* kNotEnough = "You do not have enough money";

// A ride lasts one round of its animation, as the scene gives it; one with no animation lasts
// no time.
double rideSeconds(const engine::Ref<engine::Animator>& animation) {
    return animation ? animation->length : 0;
}
}  // namespace

void InventorySystem::onFirstFrame() {
    // Touching the counters creates them with 0 on a fresh install.
    engine::Store& store = engine().store();
    store.setInt(keys::kGiftBoxCounter, store.getInt(keys::kGiftBoxCounter));
    store.setInt(keys::kSantaCounter, store.getInt(keys::kSantaCounter));
}

void InventorySystem::onFrame() {
    const int money = engine().store().getInt(keys::kMoney);
    // Stale once the wallet has changed (the coins of an ad came): the note goes then.
    if (money != walletSeen_ && infotext && infotext->text == kNotEnough) setText(infotext, "");
    walletSeen_ = money;
    setText(total, "$$" + std::to_string(money));
}

void InventorySystem::BuyButton() {
    engine::Store& store = engine().store();
    if (store.getInt(keys::kMoney) < price) {
        setText(infotext, kNotEnough);
        walletSeen_ = store.getInt(keys::kMoney);  // the wallet the note is about
        return;
    }
    if (giftName == "GiftBox" || giftName == "Santa Statue") {
        setText(infotext, "Please wait for Christmas");
    } else if (giftName == "ballon") {
        enableComponent(ballonAnim, true);
        waitBaloon = true;
        switchObject(santaCam, false);
        switchObject(ballonCam, true);
        enableComponent(audioCheck, true);
        callAfter(rideSeconds(ballonAnim), &InventorySystem::endBalloonRide);
        store.setInt(keys::kMoney, store.getInt(keys::kMoney) - price);
        setText(infotext, "");
    } else if (giftName == "Santa") {
        enableComponent(santaAnim, true);
        waitBaloon = true;
        switchObject(santaCam, true);
        switchObject(ballonCam, false);
        callAfter(rideSeconds(santaAnim), &InventorySystem::endSantaRide);
        store.setInt(keys::kMoney, store.getInt(keys::kMoney) - price);
        enableComponent(audioCheck2, true);
        setText(infotext, "");
    } else if (giftName == "Circus") {
        store.setInt(keys::kMoney, store.getInt(keys::kMoney) - price);
        engine().scenes().load(scenes::kParkScene);  // the circus is shown by reloading the park
    }
    if (giftName == "Grand") setText(infotext, "Please wait.. We are Working On it");
    callAfter(kCloseSeconds, &InventorySystem::closeBuyDialog);
}

void InventorySystem::CanelDialogue() {
    switchObject(buydialogue, false);
    switchObject(addDialogue, false);
}

void InventorySystem::BuyAdd() {
    switchObject(addDialogue, true);
}

// Ride ends leave the cameras as they are: the player's view takes over by priority.
void InventorySystem::endBalloonRide() {
    giftName.clear();
    waitBaloon = false;
    enableComponent(ballonAnim, false);
    enableComponent(audioCheck, false);
}

void InventorySystem::endSantaRide() {
    giftName.clear();
    waitBaloon = false;
    enableComponent(santaAnim, false);
    enableComponent(audioCheck2, false);
}

void InventorySystem::closeBuyDialog() {
    switchObject(buydialogue, false);
}

}  // namespace game
