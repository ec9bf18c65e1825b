/*
 * Counts game time and offers a rating dialog once the count reaches the limit and nothing else
 * covers the screen. Each frame adds to the count and switches the dialog on or off from scratch.
 * The buttons act through that count: resetting it delays the dialog, and the permanent flag stops
 * it from growing again.
 */
#include "game/shell/CommentDialogue.h"

#include "ads/mediation/GuardedAdCall.h"
#include "engine/core/Engine.h"
#include "engine/gui/Ui.h"
#include "engine/scene_io/Registry.h"
#include "game/SceneRefs.h"

using game::CommentDialogue;

void CommentDialogue::describe(engine::TypeBuilder<CommentDialogue>& t) {
    t.field("commentDialogueCheck", &CommentDialogue::commentDialogueCheck,
            "the rate-us dialog it puts up after 30 s");
    t.field("storePageUrl", &CommentDialogue::storePageUrl,
            "the store page \"Rate us\" opens (http or https)");
    t.op("DismissDialoguePermanetly", &CommentDialogue::DismissDialoguePermanetly);
    t.op("DismissDialogueTemporary", &CommentDialogue::DismissDialogueTemporary);
    t.op("CommentUS", &CommentDialogue::CommentUS);
}

namespace game {

namespace {
constexpr float kShowAfterSeconds = 30.0f;

// True if the object is the root itself or sits below it. A null root matches nothing, so without
// a dialog of its own the component treats each listed canvas as another dialog.
bool within(const engine::Object& o, const engine::Object* root) {
    for (const engine::Object* up = &o; up; up = up->parent())
        if (up == root) return true;
    return false;
}
}  // namespace

void CommentDialogue::onFrame() {
    if (!dismissedForGood_) time += engine().time().frameSeconds();
    // One dialog at a time: once due it waits (stepping back if it was up) while another
    // dialog, panel or screen is up, and comes as soon as none is.
    if (time >= kShowAfterSeconds) switchObject(commentDialogueCheck, !anotherDialogUp());
}

bool CommentDialogue::anotherDialogUp() {
    engine::Engine& e = engine();
    if (e.gui().modal() || e.input().covered()) return true;
    const engine::Object* own = commentDialogueCheck.get();
    for (const engine::Canvas* canvas : e.dialogs().items())
        if (!within(canvas->object(), own)) return true;
    return false;
}

void CommentDialogue::DismissDialoguePermanetly() {
    time = 0;
    switchObject(commentDialogueCheck, false);
    // With the count at 0 and no longer growing, the limit is never reached again.
    dismissedForGood_ = true;
}

void CommentDialogue::DismissDialogueTemporary() {
    switchObject(commentDialogueCheck, false);
    time = 0;
}

void CommentDialogue::CommentUS() {
    // Dismissing comes first, so the dialog stays away even if the store page fails to open.
    DismissDialoguePermanetly();
    ads::guardedLeaveApp(*this, "the store page", [this] {
        if (!engine().app().openUrl(storePageUrl))
            engine().log().line("CommentDialogue on \"" + object().path() + "\": storePageUrl \"" +
                                storePageUrl + "\" is not an http or https address");
    });
}

}  // namespace game
