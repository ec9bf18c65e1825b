/*
 * Shows the chosen child's model, blocks steering during rides and runs the pause button and its
 * menu. Each frame the ride flag from InventorySystem decides between hiding the children and
 * showing the one stored under the player key. The GUI part works apart from that: pressing pause
 * sets isEscapedPressed, and while it is set every pass draws the menu and holds the time scale at
 * 0. Each menu button must therefore both restore the time scale and clear the flag.
 */
#include "game/play/PlayerActive.h"

#include "ads/mediation/GuardedAdCall.h"
#include "engine/core/Engine.h"
#include "engine/gui/Gui.h"
#include "engine/gui/Strings.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene_io/Registry.h"
#include "engine/store/Store.h"
#include "game/SceneRefs.h"
#include "game/play/InventorySystem.h"
#include "game/state/StoredKeys.h"
#include "scenes/SceneIndex.h"

using game::PlayerActive;

void PlayerActive::describe(engine::TypeBuilder<PlayerActive>& t) {
    t.field("inventryPlayerActiveBallonWait", &PlayerActive::inventryPlayerActiveBallonWait,
            "where the ride flag is read");
    t.field("child1", &PlayerActive::child1, "the first child's model");
    t.field("child2", &PlayerActive::child2, "the second child's model");
    t.field("child3", &PlayerActive::child3, "the third child's model");
    t.field("child4", &PlayerActive::child4, "the fourth child's model");
    t.field("mySkin", &PlayerActive::mySkin, "its custom styles 3 to 6 draw the four buttons");
    t.field("isEscapedPressed", &PlayerActive::isEscapedPressed, "the game is paused");
    t.field("pausetxt", &PlayerActive::pausetxt, "the pause menu's title image");
    t.field("hideText", &PlayerActive::hideText, "the full-screen image behind the pause menu");
    t.field("pauseRect", &PlayerActive::pauseRect,
            "the pause button's place: [x, y, width, height], fractions of the screen");
    t.field("homeRect", &PlayerActive::homeRect, "the pause menu's home button's place");
    t.field("restartRect", &PlayerActive::restartRect, "the pause menu's restart button's place");
    t.field("resumeRect", &PlayerActive::resumeRect, "the pause menu's resume button's place");
    t.field("pauseTitleRect", &PlayerActive::pauseTitleRect, "the pause menu's title's place");
    t.check(&PlayerActive::check);
}

namespace game {

// The button names are looked up once here and reused in every GUI pass, so a later change in the
// strings table does not reach them.
void PlayerActive::onCreate() {
    const engine::Strings& strings = engine::strings(engine());
    pauseName_ = strings.text("pause.pause", "Pause");
    homeName_ = strings.text("pause.home", "Home");
    restartName_ = strings.text("pause.restart", "Restart");
    resumeName_ = strings.text("pause.resume", "Resume");
}

// Picks the model on activation already, so it does not have to wait for the first onFrame.
void PlayerActive::onActivate() {
    showChosenChild();
}

void PlayerActive::onFrame() {
    // Without an inventory reference no ride is ever seen, and the child stays visible and
    // steerable.
    const InventorySystem* inventory = inventryPlayerActiveBallonWait.get();
    const bool riding = inventory && inventory->waitBaloon;
    // No child has number 0, so this selects none of the four while the ride lasts.
    if (riding)
        switchChildren(0);
    else
        showChosenChild();
    steerable(!riding);
}

void PlayerActive::steerable(bool on) {
    // The children ride on the player's body; its controller is what the stick and the keys
    // steer. While it is off the engine shows no stick and the keys move nothing.
    for (const engine::ObjectRef* child : {&child1, &child2, &child3, &child4})
        if (const engine::Object* o = child->get())
            if (auto* body = o->findInParents<engine::CharacterController>()) {
                // Called every frame, so the controller is only touched when its state really
                // changes.
                if (body->enabled() != on) body->setEnabled(on);
                // The children share one controller, so the first one found settles it. Children
                // that are missing or have no controller above them are passed over.
                return;
            }
}

void PlayerActive::showChosenChild() {
    // Any value outside 1..4 (0 when absent) leaves the children as the scene placed them.
    const int chosen = engine().store().getInt(keys::kPlayer);
    // A stored 2 shows the second child; a stored 7 changes nothing.
    if (chosen >= 1 && chosen <= 4) switchChildren(chosen);
}

void PlayerActive::switchChildren(int chosen) {
    switchOnly({&child1, &child2, &child3, &child4}, chosen);
}

// Null when there is no skin; the buttons are still placed and named in that case.
const engine::Style* PlayerActive::style(std::size_t index) const {
    return mySkin ? mySkin->custom(index) : nullptr;
}

// Reports the same rectangles that onGui draws its buttons from, each with the field that sets it.
// A button added there needs an entry here and in check.
std::vector<engine::DrawnControl> PlayerActive::drawnControls() const {
    return {{"pause button", engine::placeOf(pauseRect), "pauseRect"},
            {"home button", engine::placeOf(homeRect), "homeRect"},
            {"restart button", engine::placeOf(restartRect), "restartRect"},
            {"resume button", engine::placeOf(resumeRect), "resumeRect"}};
}

// Stops at the first bad rectangle and returns its error. The title's rectangle is checked as
// well, although it is an image and so not among the drawn controls.
std::optional<std::string> PlayerActive::check() const {
    for (const auto& [name, place] : {std::pair{"pauseRect", &pauseRect},
                                      {"homeRect", &homeRect},
                                      {"restartRect", &restartRect},
                                      {"resumeRect", &resumeRect},
                                      {"pauseTitleRect", &pauseTitleRect}})
        if (auto error = engine::placeError(name, *place)) return error;
    return std::nullopt;
}

void PlayerActive::onGui(engine::Gui& gui) {
    const float w = gui.screenWidth(), h = gui.screenHeight();
    auto texture = [&](const engine::Rect& r, const engine::TexturePtr& t) {
        if (t) gui.texture(r, t);
    };
    engine::Clock& clock = engine().time();

    // The back key presses the pause button, once, in the frame's first pass.
    const bool back = gui.pass() == engine::GuiPass::Layout && engine().input().backPressed();
    // The button call stands first in the condition on purpose: with the back key first, a back
    // press would short-circuit past it and the button would be left out of that pass.
    if (gui.button(gui.target(engine::onScreen(engine::placeOf(pauseRect), w, h)), "", style(3),
                   pauseName_) ||
        back) {
        isEscapedPressed = true;
        ads::guardedPauseInterstitial(engine());
    }
    // Tested after the pause button, so the menu already appears in the pass in which the button
    // was pressed.
    if (!isEscapedPressed) return;

    // Drawn before the title and the buttons so that it lies behind them.
    texture({0, 0, w, h}, hideText);
    texture(engine::onScreen(engine::placeOf(pauseTitleRect), w, h), pausetxt);
    // Written again in every pass: the patrolling animals set it back to 1 each frame.
    clock.setTimeScale(0);

    if (gui.button(gui.target(engine::onScreen(engine::placeOf(homeRect), w, h)), "", style(4),
                   homeName_)) {
        // The scale was set to 0 just above in this same pass, so it has to go back to 1 or time
        // would still be stopped when the menu scene is asked for. With the flag cleared, the next
        // pass returns before it can write 0 again.
        clock.setTimeScale(1);
        engine().scenes().load(scenes::kMenuScene);
        ads::guardedPauseInterstitial(engine());
        isEscapedPressed = false;
    }
    if (gui.button(gui.target(engine::onScreen(engine::placeOf(restartRect), w, h)), "", style(5),
                   restartName_)) {
        clock.setTimeScale(1);
        // Restarting means loading the active scene again by its own build index, so this works in
        // whichever scene the component is placed.
        engine().scenes().load(engine().scenes().activeBuildIndex());
        isEscapedPressed = false;
        ads::guardedPauseInterstitial(engine());
    }
    // Resuming only undoes the pause: no scene is loaded and, unlike the other buttons, no
    // interstitial is asked for.
    if (gui.button(gui.target(engine::onScreen(engine::placeOf(resumeRect), w, h)), "", style(6),
                   resumeName_)) {
        clock.setTimeScale(1);
        isEscapedPressed = false;
    }
}

}  // namespace game
