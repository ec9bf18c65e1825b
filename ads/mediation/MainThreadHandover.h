#pragma once

#include <functional>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace ads {

// The AdMob and AppLovin SDKs raise their events on their own threads, and every reaction
// touches main-thread state. These make an SDK handler that only posts the event to the
// main-thread queue; there the reaction runs while `owner` lives, and an event that comes for a
// component that is gone is dropped. Make them on the main thread.
template <class... Args, class Reaction>
std::function<void(Args...)> onMainThread(engine::Component& owner, Reaction reaction) {
    return [queue = &owner.engine().mainThread(), alive = owner.self(&owner),
            reaction = std::move(reaction)](Args... args) {
        queue->post([alive, reaction, ... copies = std::move(args)] {
            if (alive.get()) reaction(copies...);
        });
    };
}

// The same for a member handler of the component.
template <class C, class... Args>
std::function<void(const Args&...)> onMainThread(C* component, void (C::*handler)(const Args&...)) {
    return onMainThread<const Args&...>(
        *component, [component, handler](const Args&... args) { (component->*handler)(args...); });
}

}  // namespace ads
