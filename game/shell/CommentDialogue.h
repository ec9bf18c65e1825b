#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

// The rate-us dialog: up after 30 s of game time, once no other dialog is up; its buttons open
// the store page or dismiss it for another 30 s or for the life of the component.
class CommentDialogue : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<CommentDialogue>& t);
    engine::ObjectRef commentDialogueCheck;
    std::string storePageUrl =
        "https://play.google.com/store/apps/details?id=com.xmaspark.christmaspark";

    void onFrame() override;
    void DismissDialoguePermanetly();
    void DismissDialogueTemporary();
    // The player has rated: the counting ends for good, so the dialog does not come straight back.
    void CommentUS();

  private:
    // A modal dialog (the parental gate, a consent form), a full-screen ad, or a canvas marked
    // as a dialog other than its own.
    bool anotherDialogUp();
    float time = 0;  // seconds of game time counted towards the dialog
    bool dismissedForGood_ = false;
};

}  // namespace game
