/*
 * Draws the child selection menu and keeps the shown model in step with the selection. Each GUI
 * pass draws the wallet and buttons, applies presses to selectedChild_ and then switches the
 * models to match. Play stores the number and loads the park. While the privacy canvas is up,
 * iscanvasshow suppresses the controls, but the models are still updated.
 */
#include "game/shell/SlectChild.h"

#include <string>

#include "ads/mediation/GuardedAdCall.h"
#include "engine/core/Engine.h"
#include "engine/gui/Gui.h"
#include "engine/gui/Strings.h"
#include "engine/scene_io/Registry.h"
#include "engine/store/Store.h"
#include "game/SceneRefs.h"
#include "game/state/StoredKeys.h"
#include "scenes/SceneIndex.h"

using game::SlectChild;

void SlectChild::describe(engine::TypeBuilder<SlectChild>& t) {
    t.field("child1", &SlectChild::child1, "the first child's model");
    t.field("child2", &SlectChild::child2, "the second child's model");
    t.field("child3", &SlectChild::child3, "the third child's model");
    t.field("child4", &SlectChild::child4, "the fourth child's model");
    t.field("addPanel", &SlectChild::addPanel, "the rewarded panel \"Watch an ad\" opens");
    t.field("privacyCanvas", &SlectChild::privacyCanvas, "the privacy canvas");
    t.field("menuCanvas", &SlectChild::menuCanvas, "the menu's canvas");
    t.field("iscanvasshow", &SlectChild::iscanvasshow,
            "the privacy canvas is up: no controls are drawn");
    t.field("mySkin", &SlectChild::mySkin,
            "its custom styles draw the arrows, play button and wallet");
    t.field("nextChildRect", &SlectChild::nextChildRect,
            "the next-child arrow's place: [x, y, width, height], fractions of the screen");
    t.field("previousChildRect", &SlectChild::previousChildRect,
            "the previous-child arrow's place");
    t.field("playRect", &SlectChild::playRect, "the play button's place");
    t.field("walletRect", &SlectChild::walletRect, "the wallet label's place");
    t.check(&SlectChild::check);
    t.op("watchAdd", &SlectChild::watchAdd);
    t.op("privacyOpenBtn", &SlectChild::privacyOpenBtn);
    t.op("privacyDoneBtn", &SlectChild::privacyDoneBtn);
}

namespace game {

void SlectChild::onCreate() {
    // The button names are looked up once here and reused by each GUI pass, whereas the wallet
    // text is looked up on each pass because its amount can change.
    const engine::Strings& strings = engine::strings(engine());
    nextName_ = strings.text("menu.next_child", "Next child");
    previousName_ = strings.text("menu.previous_child", "Previous child");
    playName_ = strings.text("menu.play", "Play");
    engine::Store& store = engine().store();
    store.setString(keys::kPrivacy, "true");
    if (store.getString(keys::kPrivacy) == "true") showPrivacy(false);
}

void SlectChild::onFirstFrame() {
    engine::Store& store = engine().store();
    // An existing amount is written back unchanged.
    store.setInt(keys::kMoney, store.getInt(keys::kMoney));  // creates an absent wallet with 0
    if (store.getString(keys::kPrivacy) == "true") callAfter(8.0, &SlectChild::showBanners);
}

void SlectChild::onGui(engine::Gui& gui) {
    if (!iscanvasshow) {
        const float w = gui.screenWidth(), h = gui.screenHeight();
        // Without a skin the style is null, and the controls are still drawn and usable.
        auto style = [&](std::size_t index) { return mySkin ? mySkin->custom(index) : nullptr; };
        gui.label(engine::onScreen(engine::placeOf(walletRect), w, h),
                  engine::strings(engine()).text(
                      "menu.total", "Total {money}",
                      {{"money", std::to_string(engine().store().getInt(keys::kMoney))}}),
                  style(9));
        // The arrow disappears at the last child, which keeps the selection from passing 4.
        // Starting from 3, a press makes it 4, and the next pass leaves the arrow out.
        if (selectedChild_ != 4 &&
            gui.button(gui.target(engine::onScreen(engine::placeOf(nextChildRect), w, h)), "",
                       style(0), nextName_)) {
            ++selectedChild_;
            engine().log().line(std::to_string(selectedChild_));
        }
        // Tests the value the next arrow may just have changed: going from 1 to 2 above makes this
        // arrow appear in the same pass.
        if (selectedChild_ != 1 &&
            gui.button(gui.target(engine::onScreen(engine::placeOf(previousChildRect), w, h)), "",
                       style(1), previousName_)) {
            --selectedChild_;
            engine().log().line(std::to_string(selectedChild_));
        }
        // The places are fractions of the screen, so the default playRect on a 1000 by 500 screen
        // starts at 400, 5 and measures 200 by 50.
        if (gui.button(gui.target(engine::onScreen(engine::placeOf(playRect), w, h)), "", style(2),
                       playName_)) {
            // Stored before the load, so the choice is already in place when the park scene
            // starts.
            engine().store().setInt(keys::kPlayer, selectedChild_);
            engine().scenes().load(scenes::kParkScene);
        }
    }
    // Stays outside the privacy test and after the buttons, so a press changes the model in the
    // same pass.
    showSelectedChild();
}

// Lists the three buttons with the field that places each. Both arrows are included whatever the
// selection, and the wallet is left out because it is a label that cannot be pressed.
std::vector<engine::DrawnControl> SlectChild::drawnControls() const {
    return {{"next child button", engine::placeOf(nextChildRect), "nextChildRect"},
            {"previous child button", engine::placeOf(previousChildRect), "previousChildRect"},
            {"play button", engine::placeOf(playRect), "playRect"}};
}

// Stops at the first bad rectangle and returns its error, so with several wrong places they
// surface one at a time. The wallet is checked here too, although drawnControls leaves it out.
std::optional<std::string> SlectChild::check() const {
    for (const auto& [name, place] : {std::pair{"nextChildRect", &nextChildRect},
                                      {"previousChildRect", &previousChildRect},
                                      {"playRect", &playRect},
                                      {"walletRect", &walletRect}})
        if (auto error = engine::placeError(name, *place)) return error;
    return std::nullopt;
}

void SlectChild::watchAdd() {
    switchObject(addPanel, true);
}

void SlectChild::privacyOpenBtn() {
    // If the ad kit shows its own choices, the menu stays up and its controls keep being drawn.
    if (ads::guardedOpenPrivacyChoices(engine())) return;  // the ad kit's consent choices
    showPrivacy(true);
    ads::guardedHideAllBannerAds(engine());
}

void SlectChild::privacyDoneBtn() {
    engine().store().setString(keys::kPrivacy, "true");
    showPrivacy(false);
    ads::guardedShowAllBannerAds(engine());
}

void SlectChild::showBanners() {
    ads::guardedShowAllBannerAds(engine());
}

void SlectChild::showPrivacy(bool shown) {
    // The flag and the two canvases must change together: the menu's controls are drawn by onGui,
    // so switching the menu canvas off would not by itself stop them.
    iscanvasshow = shown;
    switchObject(privacyCanvas, shown);
    switchObject(menuCanvas, !shown);
}

void SlectChild::showSelectedChild() {
    // Numbers start at 1, matching child1 to child4; a value outside 1 to 4 leaves the models as
    // they were.
    if (selectedChild_ >= 1 && selectedChild_ <= 4)
        switchOnly({&child1, &child2, &child3, &child4}, selectedChild_);
}

}  // namespace game
