/*
 * Passes the SDK-wide calls on to the simulator of the given engine: start-up, request options,
 * main-thread hand-over and focus changes. Each call that takes an engine looks its simulator up
 * anew, and no state is kept here.
 */
#include "sdk/admob/AdMob.h"

#include "engine/platform/MainThreadQueue.h"
#include "sdk/sim/Simulator.h"

namespace sdk::admob {

using sim::Network;
using sim::Simulator;

std::string_view name(AppState state) {
    return state == AppState::Background ? "Background" : "Foreground";
}

void initialize(engine::Engine& app, std::function<void(const InitStatus&)> onComplete) {
    Simulator* sim = Simulator::of(app);
    // Without a simulator `onComplete` is never called, so a caller must not depend on hearing
    // back.
    if (!sim) return;
    sim->record("admob initialize");
    sim->raise(
        Network::AdMob,
        [onComplete = std::move(onComplete)] {
            if (onComplete) onComplete(InitStatus{});
        },
        sim->initLatency(Network::AdMob));
}

void setPauseAppOnBackground(engine::Engine& app, bool pause) {
    if (Simulator* sim = Simulator::of(app))
        sim->record(std::string("admob pause-app-on-background ") + (pause ? "true" : "false"));
}

void setRequestConfiguration(engine::Engine& app, const RequestConfiguration& options) {
    if (Simulator* sim = Simulator::of(app)) sim->setRequestOptions(Network::AdMob, options);
}

void runOnMainThread(engine::Engine& app, std::function<void()> action) {
    if (Simulator* sim = Simulator::of(app)) sim->mainQueue().post(std::move(action));
}

sim::Registration onAppStateChanged(engine::Engine& app, std::function<void(AppState)> handler) {
    Simulator* sim = Simulator::of(app);
    // An empty handler is turned away here because calling it at a later focus change would throw.
    if (!sim || !handler) return {};
    return sim->onFocusChange([handler = std::move(handler)](bool focused) {
        handler(focused ? AppState::Foreground : AppState::Background);
    });
}

}  // namespace sdk::admob
