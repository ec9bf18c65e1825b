/*
 * Turns a zone entry or a tap into the current selection for the buy button. Both paths write the
 * title into the dialog, and the path that matches offeredBy also writes the price line and fills
 * the run's Sale. InventorySystem reads that Sale when the player buys, so nothing is charged or
 * played here. Since there is one Sale per run, the latest selection replaces the one before it.
 */
#include "game/play/ClickableObjects.h"

#include <string_view>

#include "engine/core/Engine.h"
#include "engine/media/Animator.h"
#include "engine/media/AudioSource.h"
#include "engine/scene_io/Registry.h"
#include "engine/scene_io/Strings.h"
#include "game/SceneRefs.h"

using game::ClickableObjects;

void ClickableObjects::describe(engine::TypeBuilder<ClickableObjects>& t) {
    t.field("buydialogue", &ClickableObjects::buydialogue, "the buy dialog it opens");
    t.field("textGiftName", &ClickableObjects::textGiftName, "the dialog's name line");
    t.field("textGiftPrice", &ClickableObjects::textGiftPrice, "the dialog's price line");
    t.field("textInfo", &ClickableObjects::textInfo, "the dialog's info line, cleared at start");
    t.field("price", &ClickableObjects::price,
            "what it costs in wallet units (0 or more); its price line shows it");
    // The names are listed in the order of the Sells enumerators, from Nothing to Message; keep
    // the two in step when adding a kind.
    t.field("sells", &ClickableObjects::sells, {"nothing", "ride", "scene", "message"},
            "what buying it does: nothing; a ride (rideAnimation, rideCamera, rideSound for one "
            "round of the animation); a show, then the scene of sceneIndex; its message, free");
    t.field("offeredBy", &ClickableObjects::offeredBy, {"zone", "tap"},
            "the player walks into its zone (the buy dialog opens), or taps it");
    t.field("giftName", &ClickableObjects::giftName,
            "what the selection calls it (InventorySystem.giftName; empty: the object's name)");
    t.field("title", &ClickableObjects::title,
            "the name line in English (empty: the object's name)");
    t.field("titleKey", &ClickableObjects::titleKey, "the name line's key in the strings table");
    t.field("priceLine", &ClickableObjects::priceLine,
            "the price line in English, {price} the price");
    t.field("priceLineKey", &ClickableObjects::priceLineKey,
            "the price line's key in the strings table");
    t.field("rideAnimation", &ClickableObjects::rideAnimation,
            "a ride's or show's animation: one round of it is how long it lasts");
    t.field("rideCamera", &ClickableObjects::rideCamera,
            "the camera switched on for the ride or show");
    t.field("rideSound", &ClickableObjects::rideSound, "the sound played during it");
    t.field("showEnd", &ClickableObjects::showEnd,
            "switched on when a show is over (its bow), InventorySystem.kShowEndSeconds before "
            "the scene loads");
    t.field("sceneIndex", &ClickableObjects::sceneIndex,
            "the build index a scene sale loads once its show is over");
    t.field("message", &ClickableObjects::message,
            "a message sale's info line in English; no charge");
    t.field("messageKey", &ClickableObjects::messageKey, "the message's key in the strings table");
    t.check(&ClickableObjects::check);
    t.notes(&ClickableObjects::notes);
}

namespace game {

namespace {
constexpr std::string_view kPlayerTag = "Player";
}  // namespace

// Returns the first problem found, or nothing when the tag is usable. The sceneIndex default of -1
// means that a scene sale whose index was never set is caught here, while other kinds may leave it
// at -1.
std::optional<std::string> ClickableObjects::check() const {
    if (price < 0)
        return "price is " + std::to_string(price) +
               ": a purchase takes it from the wallet, so it must be 0 or more";
    if (sells == Sells::Scene && sceneIndex < 0)
        return "sells a scene with sceneIndex " + std::to_string(sceneIndex) +
               ": set sceneIndex to the build index it loads";
    return std::nullopt;
}

// Unlike check, this only remarks: a price of 0 is accepted, and the purchase then takes nothing
// from the wallet.
std::vector<std::string> ClickableObjects::notes() const {
    if (price == 0) return {"price is 0: it would be given away"};
    return {};
}

void ClickableObjects::onFirstFrame() {
    setText(textInfo, "");
}

// The object's name stands in only for an empty English title; a titleKey is passed along in
// either case.
void ClickableObjects::showTitle() {
    setText(textGiftName,
            engine::strings(engine()).text(titleKey, title.empty() ? object().name() : title));
}

// The dialog and the selection are written together, so the price shown is the price the buy
// button will charge. With the default English line and a price of 5, the text is " For 5$".
void ClickableObjects::select() {
    setText(textGiftPrice, engine::strings(engine()).text(priceLineKey, priceLine,
                                                          {{"price", std::to_string(price)}}));
    // The values are matched to Sale's members by position, so this list must follow the order in
    // which the struct declares them. The whole Sale is replaced, leaving nothing of the previous
    // tag's.
    engine().runState<Sale>() = {giftName.empty() ? object().name() : giftName,
                                 price,
                                 sells,
                                 rideAnimation,
                                 rideCamera,
                                 rideSound,
                                 showEnd,
                                 sceneIndex,
                                 message,
                                 messageKey};
}

// Walking into a tag or tapping one always shows its title; only the way it is offered by
// selects it.
void ClickableObjects::onZoneEnter(engine::Object& body) {
    // Other bodies can enter the zone too; without this test an animal or a prop could open the
    // dialog.
    if (body.tag() != kPlayerTag) return;
    switchObject(buydialogue, true);
    engine().log().line("Name" + object().name());
    showTitle();
    // A tag offered by tap still opens the dialog and shows its title here, but the earlier
    // selection stays in force until the tag is tapped.
    if (offeredBy != OfferedBy::Zone) return;
    // The shipped park's show and its waiting zone have always said so.
    if (sells == Sells::Scene || sells == Sells::Message) engine().log().line("collision");
    select();
}

// Closes the dialog whatever the tag is offered by, matching the entry, which opens it for both.
// The selection is left as it was.
void ClickableObjects::onZoneExit(engine::Object& body) {
    if (body.tag() != kPlayerTag) return;
    engine().log().line("exit");
    switchObject(buydialogue, false);
}

// A tap does not open the dialog; only walking into the zone does that.
void ClickableObjects::onTap() {
    engine().log().line("click" + object().tag());
    showTitle();
    if (offeredBy == OfferedBy::Tap) select();
}

}  // namespace game
