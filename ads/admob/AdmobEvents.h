#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "ads/mediation/AddsIdsAll.h"
#include "ads/mediation/TestModesAllNetworks.h"
#include "engine/core/Engine.h"
#include "sdk/admob/AdMob.h"

namespace game::admob_events {

// The AdMob SDK raises its events on its own thread, and every reaction touches main-thread
// state. This makes an SDK handler that only posts the event to the main-thread queue; there
// `reaction` runs while `owner` lives, and an event that comes for a component that is gone is
// dropped. Make it on the main thread; `reaction` may use anything `owner` owns.
template <class... Args, class Reaction>
std::function<void(Args...)> onMainThread(engine::Component& owner, Reaction reaction) {
    return [queue = &owner.engine().mainThread(), alive = owner.self(&owner),
            reaction = std::move(reaction)](Args... args) {
        queue->post([alive, reaction, ... copies = std::move(args)] {
            if (alive.get()) reaction(copies...);
        });
    };
}

// Queues `work` on the SDK's main-thread executor, for the two steps the SDK hands over itself
// (the SDK-ready step, the app-state decision); it is dropped once `owner` is gone.
inline void onSdkExecutor(engine::Component& owner, std::function<void()> work) {
    sdk::admob::runOnMainThread([alive = owner.self(&owner), work = std::move(work)] {
        if (alive.get()) work();
    });
}

// The unit of one AdMob request (chooseAdmobUnit). None when the test switch is off and there
// is no identifier holder to read the configured unit from: that request is not made.
inline std::optional<std::string> admobUnit(const TestModesAllNetworks* modes, const char* testUnit,
                                            const AddsIdsAll* ids,
                                            const std::string AddsIdsAll::*configured) {
    if (modes && !modes->isTestAdds && !ids) return std::nullopt;
    return chooseAdmobUnit(modes, testUnit, ids ? ids->*configured : std::string());
}

}  // namespace game::admob_events
