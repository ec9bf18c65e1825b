#include "game/shell/CommentDialogue.h"

#include "ads/mediation/GuardedAdCall.h"
#include "engine/core/Engine.h"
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
}

void CommentDialogue::onFrame() {
    if (!dismissedForGood_) time += engine().time().frameSeconds();
    if (time >= kShowAfterSeconds) switchObject(commentDialogueCheck, true);
}

void CommentDialogue::DismissDialoguePermanetly() {
    time = 0;
    switchObject(commentDialogueCheck, false);
    dismissedForGood_ = true;
}

void CommentDialogue::DismissDialogueTemporary() {
    switchObject(commentDialogueCheck, false);
    time = 0;
}

void CommentDialogue::CommentUS() {
    DismissDialoguePermanetly();
    ads::guardedLeaveApp(*this, "the store page", [this] {
        if (!engine().app().openUrl(storePageUrl))
            engine().log().line("CommentDialogue on \"" + object().path() + "\": storePageUrl \"" +
                                storePageUrl + "\" is not an http or https address");
    });
}

}  // namespace game
