#pragma once

#include <functional>
#include <mutex>
#include <string>

#include "sdk/admob/AdError.h"

namespace engine {
class Engine;
}

namespace sdk::admob::detail {

// What an ad object shares with the events in flight for it. The delivery lock is held while
// a handler runs and taken by destroy, so no handler runs after the ad is destroyed. It is
// re-entrant, so a handler may call its own ad on the SDK's thread.
struct AdState {
    AdState(engine::Engine& app, std::string unitId) : app(app), unit(std::move(unitId)) {}

    std::recursive_mutex lock;
    bool destroyed = false;
    bool loaded = false;
    engine::Engine& app;  // whose simulator answers it
    const std::string unit;
};

// Calls a copy of `handler` when one is set (a handler may replace itself). Lock held.
template <class Handler, class... Args>
void fire(const Handler& handler, const Args&... args) {
    if (!handler) return;
    const Handler copy = handler;
    copy(args...);
}

// The same for an event of `ad`, dropped once it is destroyed. Takes the lock.
template <class Handler, class... Args>
void fireUnlessDestroyed(AdState& ad, const Handler& handler, const Args&... args) {
    std::lock_guard lock(ad.lock);
    if (!ad.destroyed) fire(handler, args...);
}

// The answer to a full-screen ad's load, "" for a fill: the ad is loaded or not, and `loaded`
// or `failed` hears of it. Takes the lock.
inline void answerLoad(AdState& ad, const std::string& error, const std::function<void()>& loaded,
                       const std::function<void(const AdError&)>& failed) {
    std::lock_guard lock(ad.lock);
    if (ad.destroyed) return;
    ad.loaded = error.empty();
    if (ad.loaded) {
        fire(loaded);
    } else {
        fire(failed, AdError::named(error));
    }
}

}  // namespace sdk::admob::detail
