/*
 * Assembles a small working shop in an engine scene and keeps pointers to its pieces, so a caller
 * can move the body, open dialogs and read the results. build() has to run first, because the
 * other methods follow pointers it fills in. It creates the dialog and the ride pieces before the
 * zone's tag is completed, then wires the inventory and the player component to them. sale() turns
 * a gift name into a selection that points at those same ride pieces; build() uses it to fill the
 * tag, and callers can ask it for the selection to compare with or pass on.
 */
#pragma once

// The shop corner of the park: the player's body, one zone with its price tag (set as
// scenes/park.json sets the shipped one of that name), the buy dialog, both rides' cameras,
// sounds and animations, the purchase component, and the player component with its four
// children.

#include <map>
#include <string>

#include "engine/gui/Ui.h"
#include "engine/media/Animator.h"
#include "engine/media/AudioSource.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "game/play/ClickableObjects.h"
#include "game/play/InventorySystem.h"
#include "game/play/PlayerActive.h"
#include "park.h"

namespace park {

// The pointers borrow objects that live in the engine's scene, and nothing here deletes them. They
// are null until build() has run, and are usable for as long as that scene's objects exist.
struct Shop {
    engine::Object* body = nullptr;  // tagged "Player"
    engine::Object* dialog = nullptr;
    engine::Object* addDialog = nullptr;
    engine::UiText *name = nullptr, *priceLine = nullptr, *info = nullptr, *total = nullptr;
    game::InventorySystem* inventory = nullptr;
    game::PlayerActive* player = nullptr;
    engine::Object *santaCam = nullptr, *ballonCam = nullptr;
    engine::AudioSource *santaSound = nullptr, *ballonSound = nullptr;
    engine::Animator *santaAnim = nullptr, *ballonAnim = nullptr;
    engine::Object* children[4] = {};

    // Builds it into the scene being made; the body starts outside the zone, whose price is the
    // park's for that ride (or `price`).
    void build(engine::Engine& e, const std::string& zoneName, int price = 0) {
        body = &e.createObject("Body");
        body->setTag("Player");
        body->add<engine::Body>();
        // The zone below is never moved from its default place at the origin and its box is 4
        // units a side, so a body 50 units away cannot overlap it until a caller moves it.
        body->setLocalPosition({0, 0, -50});

        dialog = &e.createObject("BuyDialog");
        // Both dialogs start switched off, so finding one on later shows that something opened it.
        dialog->setSwitchedOn(false);
        name = &text(e, "GiftName", dialog);
        priceLine = &text(e, "GiftPrice", dialog);
        info = &text(e, "Info", dialog);
        addDialog = &e.createObject("AddDialog");
        addDialog->setSwitchedOn(false);

        engine::Object& zone = e.createObject(zoneName);
        auto& volume = zone.add<engine::Collider>();
        volume.trigger = true;
        volume.size = {4, 4, 4};
        auto& tag = zone.add<game::ClickableObjects>();
        tag.buydialogue = dialog->ref();
        tag.textGiftName = ref(name);
        tag.textGiftPrice = ref(priceLine);
        tag.textInfo = ref(info);
        // The cameras, sounds and animations must exist before sale() is called further down,
        // since its ride branch follows these pointers to make references.
        santaCam = &e.createObject("SantaCam");
        ballonCam = &e.createObject("BallonCam");
        santaCam->setSwitchedOn(false);
        ballonCam->setSwitchedOn(false);
        santaSound = &off<engine::AudioSource>(e, "SantaSound");
        ballonSound = &off<engine::AudioSource>(e, "BallonSound");
        santaAnim = &off<engine::Animator>(e, "SantaRide");
        ballonAnim = &off<engine::Animator>(e, "BallonRide");
        santaAnim->length = 64.35f;  // the park's rounds, which are the rides' lengths
        ballonAnim->length = 109.549f;
        // Maps a zone's object name to the gift name that sale() understands. For example "Ride
        // with Santa" becomes "Santa", which gives price 5 and Santa's animation, camera and
        // sound.
        const std::map<std::string, std::string> gifts = {{"Gas Ballon Visit", "ballon"},
                                                          {"Ride with Santa", "Santa"},
                                                          {"Circus Show", "Circus"},
                                                          {"Grand Show", "Grand"}};
        // A zone name that is not in the map leaves the tag's sale fields at the component's own
        // defaults; the dialog references above are set either way.
        if (gifts.contains(zoneName)) {
            const game::Sale shipped = sale(gifts.at(zoneName));
            tag.giftName = shipped.giftName;
            tag.sells = shipped.sells;
            tag.rideAnimation = shipped.animation;
            tag.rideCamera = shipped.camera;
            tag.rideSound = shipped.sound;
            tag.sceneIndex = shipped.sceneIndex;
            tag.message = shipped.message;
            tag.price = shipped.price;
        }
        // Comes after the copy so that it overrides the looked-up price: "Circus Show" with price
        // 12 ends at 12, and with 0 it stays at 7. Zero therefore cannot be asked for as a price.
        if (price) tag.price = price;
        // Has no parent, so switching the dialog off does not take it along.
        total = &text(e, "Total", nullptr);

        engine::Object& shop = e.createObject("Shop");
        inventory = &shop.add<game::InventorySystem>();
        inventory->buydialogue = dialog->ref();
        inventory->addDialogue = addDialog->ref();
        inventory->infotext = ref(info);
        inventory->total = ref(total);

        engine::Object& kid = e.createObject("Kid");
        player = &kid.add<game::PlayerActive>();
        player->inventryPlayerActiveBallonWait = ref(inventory);
        // Names count from 1 while the array counts from 0, so children[0] is "Child1" and becomes
        // child1. childrenOn() reports in this same order.
        for (int i = 0; i < 4; ++i)
            children[i] = &e.createObject("Child" + std::to_string(i + 1), &kid);
        player->child1 = children[0]->ref();
        player->child2 = children[1]->ref();
        player->child3 = children[2]->ref();
        player->child4 = children[3]->ref();
    }

    // The selection the shipped park's price tag of that gift name writes (price 0: the park's).
    game::Sale sale(const std::string& giftName, int price = 0) const {
        // A name that matches no branch keeps the default kind of sale, and its price stays as
        // passed in, 0 included.
        game::Sale s;
        s.giftName = giftName;
        s.price = price;
        const std::map<std::string, int> prices = {{"ballon", 3},   {"Santa", 5},
                                                   {"Circus", 7},   {"Grand", 30},
                                                   {"GiftBox", 10}, {"Santa Statue", 25}};
        // A nonzero argument wins over the table: sale("Santa") costs 5, sale("Santa", 8) costs 8.
        if (!price && prices.contains(giftName)) s.price = prices.at(giftName);
        if (giftName == "Santa" || giftName == "ballon") {
            // One flag picks all three pieces, so a ride's animation, camera and sound cannot come
            // from different rides.
            const bool santa = giftName == "Santa";
            s.sells = game::Sells::Ride;
            s.animation = ref(santa ? santaAnim : ballonAnim);
            s.camera = (santa ? santaCam : ballonCam)->ref();
            s.sound = ref(santa ? santaSound : ballonSound);
        } else if (giftName == "Circus") {
            s.sells = game::Sells::Scene;
            s.sceneIndex = 2;
        } else if (giftName == "Grand") {
            s.sells = game::Sells::Message;
            s.message = "Please wait.. We are Working On it";
        } else if (giftName == "GiftBox" || giftName == "Santa Statue") {
            s.sells = game::Sells::Message;
            s.message = "Please wait for Christmas";
        }
        return s;
    }

    // Which children are switched on, as "1000" for the first only.
    std::string childrenOn() const {
        // Reads each child's own switch; before build() the array holds nulls and this must not be
        // called.
        std::string s;
        for (auto* c : children) s += c->switchedOn() ? '1' : '0';
        return s;
    }

    // Makes a reference to a component through the object that owns it, so the pointer must not be
    // null. Plain objects use their own ref() instead.
    template <class C>
    static engine::Ref<C> ref(C* c) {
        return c->object().refTo(c);
    }

  private:
    // A null parent makes the text a root object.
    static engine::UiText& text(engine::Engine& e, const std::string& n, engine::Object* parent) {
        return e.createObject(n, parent).add<engine::UiText>();
    }
    // Disables the component but leaves its object switched on, so enabling the component is
    // enough to start it.
    template <class C>
    static C& off(engine::Engine& e, const std::string& n) {
        auto& c = e.createObject(n).add<C>();
        c.setEnabled(false);
        return c;
    }
};

}  // namespace park
