#pragma once

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/Engine.h"

namespace game::applovin_events {

// The AppLovin SDK raises its events on its own thread, and every reaction touches main-thread
// state. This wraps a member handler of `component` into an SDK handler that only posts the
// event to the main-thread queue; the handler runs there while the component still lives, and
// a late event for a destroyed component is dropped.
template <class C, class... Args>
std::function<void(const Args&...)> onMainThread(C* component, void (C::*handler)(const Args&...)) {
    return [queue = &component->engine().mainThread(), self = component->self(component),
            handler](const Args&... args) {
        queue->post([self, handler, ... copies = args] {
            if (C* c = self.get()) (c->*handler)(copies...);
        });
    };
}

// Seconds before retrying a failed load: 2^min(6, attempt), worked out in double precision and
// handed to the delayed call in single precision. Only the exponent stops at 6; the attempt
// counter keeps counting.
inline float retryDelaySeconds(int attempt) {
    return static_cast<float>(std::pow(2.0, static_cast<double>(std::min(6, attempt))));
}

}  // namespace game::applovin_events
