#pragma once

#include <mutex>
#include <string>

namespace sdk::admob::detail {

// What an ad object shares with the events in flight for it. The delivery lock is held while
// a handler runs and taken by destroy, so no handler runs after the ad is destroyed. It is
// re-entrant, so a handler may call its own ad on the SDK's thread.
struct AdState {
    explicit AdState(std::string unitId) : unit(std::move(unitId)) {}

    std::recursive_mutex lock;
    bool destroyed = false;
    bool loaded = false;
    const std::string unit;
};

// Calls a copy of `handler` when one is set (a handler may replace itself). Lock held.
template <class Handler, class... Args>
void fire(const Handler& handler, const Args&... args) {
    if (!handler) return;
    const Handler copy = handler;
    copy(args...);
}

}  // namespace sdk::admob::detail
