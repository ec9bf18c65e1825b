/*
 * Switches between a privacy canvas and a group of menu canvases, keeping the ad banners in step.
 * The open and done buttons both go through showPrivacy, which gives the two sides opposite
 * states. A separate button loads the park.
 */
#include "game/shell/PrivacyCanvas.h"

#include "ads/mediation/GuardedAdCall.h"
#include "engine/core/Engine.h"
#include "engine/scene_io/Registry.h"
#include "engine/store/Store.h"
#include "game/SceneRefs.h"
#include "game/state/StoredKeys.h"
#include "scenes/SceneIndex.h"

using game::PrivacyCanvas;

void PrivacyCanvas::describe(engine::TypeBuilder<PrivacyCanvas>& t) {
    t.field("privacyCanvas", &PrivacyCanvas::privacyCanvas, "the privacy canvas");
    t.field("menuCanvases", &PrivacyCanvas::menuCanvases,
            "the menu canvases switched with it, in order");
    t.op("privacyOpenBtn", &PrivacyCanvas::privacyOpenBtn);
    t.op("privacyDoneBtn", &PrivacyCanvas::privacyDoneBtn);
    // Bound under a name that differs from the method's; scene files look the operation up by this
    // string, so renaming it would break their buttons.
    t.op("OpenRewardedScene", &PrivacyCanvas::openPark);
}

namespace game {

void PrivacyCanvas::onCreate() {
    engine::Store& store = engine().store();
    store.setString(keys::kPrivacy, "true");
    if (store.getString(keys::kPrivacy) == "true") showPrivacy(false);
    ads::guardedShowAllBannerAds(engine());
}

void PrivacyCanvas::privacyOpenBtn() {
    // The built-in canvas is the fallback: when the ad kit opens its own choices, the menu and
    // banners are left as they are.
    if (ads::guardedOpenPrivacyChoices(engine())) return;  // the ad kit's consent choices
    showPrivacy(true);
    ads::guardedHideAllBannerAds(engine());
}

void PrivacyCanvas::privacyDoneBtn() {
    engine().store().setString(keys::kPrivacy, "true");
    showPrivacy(false);
    ads::guardedShowAllBannerAds(engine());
}

void PrivacyCanvas::openPark() {
    engine().scenes().load(scenes::kParkScene);
}

void PrivacyCanvas::showPrivacy(bool shown) {
    switchObject(privacyCanvas, shown);
    for (const engine::ObjectRef& ref : menuCanvases) switchObject(ref, !shown);
}

}  // namespace game
