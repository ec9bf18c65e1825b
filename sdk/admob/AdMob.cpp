#include "sdk/admob/AdMob.h"

#include "engine/platform/MainThreadQueue.h"
#include "sdk/sim/Simulator.h"

namespace sdk::admob {

using sim::Network;
using sim::Simulator;

std::string_view name(AppState state) {
    return state == AppState::Background ? "Background" : "Foreground";
}

void initialize(std::function<void(const InitStatus&)> onComplete) {
    Simulator* sim = Simulator::current();
    if (!sim) return;
    sim->record("admob initialize");
    sim->raise(
        Network::AdMob,
        [onComplete = std::move(onComplete)] {
            if (onComplete) onComplete(InitStatus{});
        },
        sim->initLatency(Network::AdMob));
}

void setPauseAppOnBackground(bool pause) {
    if (Simulator* sim = Simulator::current())
        sim->record(std::string("admob pause-app-on-background ") + (pause ? "true" : "false"));
}

void setRequestConfiguration(const RequestConfiguration& options) {
    if (Simulator* sim = Simulator::current()) sim->setRequestOptions(Network::AdMob, options);
}

void runOnMainThread(std::function<void()> action) {
    if (Simulator* sim = Simulator::current()) sim->mainQueue().post(std::move(action));
}

sim::Registration onAppStateChanged(std::function<void(AppState)> handler) {
    Simulator* sim = Simulator::current();
    if (!sim || !handler) return {};
    return sim->onFocusChange([handler = std::move(handler)](bool focused) {
        handler(focused ? AppState::Foreground : AppState::Background);
    });
}

}  // namespace sdk::admob
