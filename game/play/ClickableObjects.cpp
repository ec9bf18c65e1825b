/*
 * Turns a player entering a zone, or a tap on a gift, into the static giftName and price that
 * InventorySystem::BuyButton reads later. Zones are matched by object name and gifts by object
 * tag, each against a fixed table, and the labels are written alongside. Leaving a zone hides the
 * dialog but keeps the selection.
 */
#include "game/play/ClickableObjects.h"

#include <string_view>

#include "engine/core/Engine.h"
#include "engine/scene_io/Registry.h"
#include "game/SceneRefs.h"
#include "game/play/InventorySystem.h"

using game::ClickableObjects;

void ClickableObjects::describe(engine::TypeBuilder<ClickableObjects>& t) {
    t.field("buydialogue", &ClickableObjects::buydialogue);
    t.field("textGiftName", &ClickableObjects::textGiftName);
    t.field("textGiftPrice", &ClickableObjects::textGiftPrice);
    t.field("textInfo", &ClickableObjects::textInfo);
}

namespace game {

namespace {
constexpr std::string_view kPlayerTag = "Player";

// The giftName has to equal a string that BuyButton tests for. The price and the figure in
// priceLine are kept in step by hand, as neither is derived from the other.
struct Ride {
    std::string_view zone, giftName, priceLine;
    int price;
    bool logCollision;
};
constexpr Ride kRides[] = {
    {"Gas Ballon Visit", "ballon", " For 3$", 3, false},
    {"Ride with Santa", "Santa", " For 5$", 5, false},
    {"Circus Show", "Circus", " For 7$", 7, true},
    {"Grand Show", "Grand", " For 30$", 30, true},
};

struct Gift {
    std::string_view tag, priceLine;
    int price;
};
constexpr Gift kGifts[] = {
    {"1Dollor", "1$", 1},    {"5Dollor", "5$", 5},    {"10Dollor", "10$", 10},
    {"15Dollor", "15$", 15}, {"20Dollor", "20$", 20}, {"25Dollor", "25$", 25},
};
}  // namespace

void ClickableObjects::onFirstFrame() {
    setText(textInfo, "");
}

void ClickableObjects::onZoneEnter(engine::Object& body) {
    if (body.tag() != kPlayerTag) return;
    switchObject(buydialogue, true);
    engine().log().line("Name" + object().name());
    setText(textGiftName, object().name());
    // A zone outside the table keeps the previous price line and selection.
    for (const Ride& r : kRides) {
        if (r.zone != object().name()) continue;
        if (r.logCollision) engine().log().line("collision");
        InventorySystem::giftName = r.giftName;
        setText(textGiftPrice, r.priceLine);
        InventorySystem::price = r.price;
        return;
    }
}

void ClickableObjects::onZoneExit(engine::Object& body) {
    if (body.tag() != kPlayerTag) return;
    engine().log().line("exit");
    switchObject(buydialogue, false);
}

void ClickableObjects::onTap() {
    engine().log().line("click" + object().tag());
    // The name is shown even when the tag is not in the table; the price line and the selection
    // then stay as they were.
    setText(textGiftName, object().name());
    for (const Gift& g : kGifts) {
        if (g.tag != object().tag()) continue;
        setText(textGiftPrice, g.priceLine);
        InventorySystem::price = g.price;
        // The selected name is the object's own, not the tag: an object named GiftBox with the tag
        // 5Dollor selects GiftBox at 5.
        InventorySystem::giftName = object().name();
        return;
    }
}

}  // namespace game
