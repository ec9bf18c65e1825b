/*
 * Shows a dialog when the platform reports low memory and takes it down again on a button press or
 * a focus gain. The first frame subscribes to the notice, so notices before it are not handled.
 * The opt-out sits in the run state, outside the component, and is read again at each notice.
 */
#include "game/shell/CheckMemoryDevice.h"

#include "engine/core/Engine.h"
#include "engine/device/ActionLauncher.h"
#include "engine/scene_io/Registry.h"
#include "game/SceneRefs.h"

using game::CheckMemoryDevice;

// NeverAsk is class-wide, kept per run: scenarios read it, scene files do not set it.
void CheckMemoryDevice::describe(engine::TypeBuilder<CheckMemoryDevice>& t) {
    t.runField("NeverAsk", &CheckMemoryRun::NeverAsk,
               "the player chose not to be asked again in this run");
    t.field("LowMemoryDialogue", &CheckMemoryDevice::LowMemoryDialogue,
            "the low-memory dialog it puts up");
    t.op("OpenStorageSettings", &CheckMemoryDevice::OpenStorageSettings);
    t.op("QuiteApplicationNow", &CheckMemoryDevice::QuiteApplicationNow);
    t.op("NeverAskAgain", &CheckMemoryDevice::NeverAskAgain);
    t.op("CancelDialogue", &CheckMemoryDevice::CancelDialogue);
}

namespace game {

void CheckMemoryDevice::onFirstFrame() {
    engine().keepAcrossLoads(object());
    // The subscription ends with the component, so the handler never outlives it.
    engine().app().subscribeLowMemory(object().refTo<engine::Component>(this),
                                      [this] { OnLowMemory(); });
}

void CheckMemoryDevice::onFocus(bool hasFocus) {
    // Coming back from another screen, such as the storage settings, counts as a focus gain, so
    // the dialog is gone on return.
    if (hasFocus) switchObject(LowMemoryDialogue, false);
}

void CheckMemoryDevice::OpenStorageSettings() {
    if (auto* launcher = object().findInChildren<engine::ActionLauncher>()) launcher->launch();
}

void CheckMemoryDevice::QuiteApplicationNow() {
    engine().app().quit();
}

void CheckMemoryDevice::NeverAskAgain() {
    // Blocks later notices; the dialog already showing still has to be switched off separately.
    engine().runState<CheckMemoryRun>().NeverAsk = true;
    switchObject(LowMemoryDialogue, false);
}

void CheckMemoryDevice::CancelDialogue() {
    switchObject(LowMemoryDialogue, false);
}

void CheckMemoryDevice::OnLowMemory() {
    if (!engine().runState<CheckMemoryRun>().NeverAsk) switchObject(LowMemoryDialogue, true);
}

}  // namespace game
