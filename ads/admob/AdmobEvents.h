#pragma once

#include <functional>
#include <optional>
#include <string>

#include "ads/mediation/AddsIdsAll.h"
#include "ads/mediation/ChildrenRules.h"
#include "ads/mediation/TestModesAllNetworks.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "sdk/admob/AdMob.h"

namespace ads::admob_events {

// Every AdMob load carries the audience's request configuration.
inline void tagRequests(engine::Engine& engine) {
    sdk::admob::setRequestConfiguration(engine,
                                        requestOptions<sdk::admob::RequestConfiguration>(engine));
}

// Queues `work` on the SDK's main-thread executor, for the two steps the SDK hands over itself
// (the SDK-ready step, the app-state decision); it is dropped once `owner` is gone.
inline void onSdkExecutor(engine::Component& owner, std::function<void()> work) {
    sdk::admob::runOnMainThread(owner.engine(),
                                [alive = owner.self(&owner), work = std::move(work)] {
                                    if (alive.get()) work();
                                });
}

// The unit of one AdMob request (chooseAdmobUnit). None when the test switch is off and there
// is no identifier holder to read the configured unit from: that request is not made.
inline std::optional<std::string> admobUnit(const TestModesAllNetworks* modes, const char* testUnit,
                                            const AddsIdsAll* ids,
                                            const std::string AddsIdsAll::*configured) {
    if (modes && !modes->isTestAdds && !ids) return std::nullopt;
    return chooseAdmobUnit(modes, testUnit, ids ? ids->id(configured) : std::string());
}

// The same with the test switch and identifier holder found on `object` or above it, as the ad
// host's adapters read them at each request.
inline std::optional<std::string> admobUnitInParents(const engine::Object& object,
                                                     const char* testUnit,
                                                     const std::string AddsIdsAll::*configured) {
    return admobUnit(object.findInParents<TestModesAllNetworks>(), testUnit,
                     object.findInParents<AddsIdsAll>(), configured);
}

}  // namespace ads::admob_events
