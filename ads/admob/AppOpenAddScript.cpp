/*
 * Sets up an AdmobAppOpenAd for portrait use and, once consent allows, connects it to app-state
 * changes at the first frame; after that the helper decides when to request and when to show.
 */
#include "ads/admob/AppOpenAddScript.h"

#include "ads/mediation/ConsentForm.h"
#include "ads/mediation/TestModesAllNetworks.h"
#include "engine/scene_io/Registry.h"

using ads::AppOpenAddScript;

void AppOpenAddScript::describe(engine::TypeBuilder<AppOpenAddScript>& t) {
    t.op("RequestAndLoadAppOpenAd", &AppOpenAddScript::RequestAndLoadAppOpenAd);
    t.op("ShowAppOpenAd", &AppOpenAddScript::ShowAppOpenAd);
}

namespace ads {

// The lookup runs at each request, not here, and searches this object only, not its parents.
AppOpenAddScript::AppOpenAddScript()
    : appOpen_(*this, {sdk::admob::Orientation::Portrait, false, [this] {
                           return std::optional<std::string>(
                               chooseAdmobUnit(object().get<TestModesAllNetworks>(),
                                               admob_test_units::kAppOpen, "unused"));
                       }}) {}

void AppOpenAddScript::onFirstFrame() {
    if (holdForConsent(*this)) return;  // no start before consent
    appOpen_.subscribeAppState();
}

}  // namespace ads
