#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

// What the low-memory dialogs share for one run: engine.runState<CheckMemoryRun>().
struct CheckMemoryRun {
    bool NeverAsk = false;  // class-wide in the scenes' terms; never stored
};

// The low-memory dialog: a low-memory notice puts it up (unless the player chose never to be
// asked again in this run); its buttons open the storage settings, quit, or dismiss it. A focus
// gain dismisses it too. It survives scene loads from its first frame on.
class CheckMemoryDevice : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<CheckMemoryDevice>& t);
    engine::ObjectRef LowMemoryDialogue;

    void onFirstFrame() override;
    void onFocus(bool hasFocus) override;
    void OpenStorageSettings();
    void QuiteApplicationNow();
    void NeverAskAgain();
    void CancelDialogue();

  private:
    void OnLowMemory();
};

}  // namespace game
