#include "game/play/ClickableObjects.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/gui/Strings.h"
#include "engine/scene_io/Registry.h"
#include "game/SceneRefs.h"
#include "game/play/InventorySystem.h"

using game::ClickableObjects;

void ClickableObjects::describe(engine::TypeBuilder<ClickableObjects>& t) {
    t.field("buydialogue", &ClickableObjects::buydialogue, "the buy dialog it opens");
    t.field("textGiftName", &ClickableObjects::textGiftName, "the dialog's name line");
    t.field("textGiftPrice", &ClickableObjects::textGiftPrice, "the dialog's price line");
    t.field("textInfo", &ClickableObjects::textInfo, "the dialog's info line, cleared at start");
    t.field("price", &ClickableObjects::price,
            "what it costs in wallet units; its price line shows it");
    t.notes(&ClickableObjects::notes);
}

namespace game {

namespace {
constexpr std::string_view kPlayerTag = "Player";

// The price itself is the scene's `price` field.
struct Ride {
    std::string_view zone, giftName;
    bool logCollision;
};
constexpr Ride kRides[] = {
    {"Gas Ballon Visit", "ballon", false},
    {"Ride with Santa", "Santa", false},
    {"Circus Show", "Circus", true},
    {"Grand Show", "Grand", true},
};

constexpr std::string_view kGiftTags[] = {"1Dollor",  "5Dollor",  "10Dollor",
                                          "15Dollor", "20Dollor", "25Dollor"};
}  // namespace

std::vector<std::string> ClickableObjects::notes() const {
    const bool ride = std::any_of(std::begin(kRides), std::end(kRides),
                                  [&](const Ride& r) { return r.zone == object().name(); });
    const bool gift = std::find(std::begin(kGiftTags), std::end(kGiftTags), object().tag()) !=
                      std::end(kGiftTags);
    if (!ride && !gift)
        return {"neither a ride zone by its name nor a gift by its tag: it sells nothing"};
    if (price <= 0) return {"price is " + std::to_string(price) + ": it would be given away"};
    return {};
}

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
        setText(textGiftPrice, engine::strings(engine()).text("shop.ride_price", " For {price}$",
                                                              {{"price", std::to_string(price)}}));
        InventorySystem::price = price;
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
    setText(textGiftName, object().name());
    for (const std::string_view tag : kGiftTags) {
        if (tag != object().tag()) continue;
        setText(textGiftPrice, engine::strings(engine()).text("shop.gift_price", "{price}$",
                                                              {{"price", std::to_string(price)}}));
        InventorySystem::price = price;
        InventorySystem::giftName = object().name();
        return;
    }
}

}  // namespace game
