/*
 * Holds the SDK key and the list of initialised handlers in one state object per simulator, and
 * passes the start and debugger calls on to that simulator. A handler given to onSdkInitialized
 * runs when the event raised by initialize comes due, after the simulator's start latency. The key
 * is stored and returned but takes no part in the start.
 */
#include "sdk/applovin/AppLovin.h"

#include <mutex>

#include "sdk/sim/Simulator.h"

namespace sdk::applovin {

using sim::Network;
using sim::Simulator;

namespace {

struct SdkState {
    std::mutex mutex;
    std::string key;
    std::shared_ptr<sim::Subscribers<std::function<void(const Configuration&)>>> initialized =
        std::make_shared<sim::Subscribers<std::function<void(const Configuration&)>>>();
};

}  // namespace

void setSdkKey(engine::Engine& app, const std::string& key) {
    Simulator* sim = Simulator::of(app);
    if (!sim) return;
    sim->record("applovin set-sdk-key");
    const auto state = sim->state<SdkState>();
    std::lock_guard lock(state->mutex);
    state->key = key;
}

std::string sdkKey(engine::Engine& app) {
    Simulator* sim = Simulator::of(app);
    if (!sim) return {};
    const auto state = sim->state<SdkState>();
    std::lock_guard lock(state->mutex);
    return state->key;
}

sim::Registration onSdkInitialized(engine::Engine& app,
                                   std::function<void(const Configuration&)> handler) {
    Simulator* sim = Simulator::of(app);
    // An empty handler is turned away here because initialize calls each one without testing it,
    // and calling an empty std::function throws.
    if (!sim || !handler) return {};
    return sim->state<SdkState>()->initialized->add(std::move(handler));
}

void initialize(engine::Engine& app) {
    Simulator* sim = Simulator::of(app);
    if (!sim) return;
    sim->record("applovin initialize");
    // The event holds the shared list rather than a copy of its handlers, so a handler added
    // during the latency is still called.
    sim->raise(
        Network::AppLovin,
        [handlers = sim->state<SdkState>()->initialized] {
            handlers->forEach([](const auto& handler) { handler(Configuration{}); });
        },
        sim->initLatency(Network::AppLovin));
}

void showMediationDebugger(engine::Engine& app) {
    if (Simulator* sim = Simulator::of(app)) {
        sim->record("applovin mediation-debugger");
        sim->openDebugger();
    }
}

}  // namespace sdk::applovin
