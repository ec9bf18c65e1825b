/*
 * Loads a full-screen ad and presents it through the simulator, with one object able to load again
 * after each show. A load's answer sets `loaded`, show requires it, and the start of the
 * presentation clears it. The callbacks share the State with the ad and check `destroyed` under
 * its lock, so late events are dropped without touching the ad object itself.
 */
#include "sdk/admob/Interstitial.h"

#include "sdk/admob/AdMob.h"
#include "sdk/admob/AdState.h"
#include "sdk/sim/PrivacyKeys.h"
#include "sdk/sim/Simulator.h"

namespace sdk::admob {

using sim::Network;
using sim::Simulator;

struct Interstitial::State : detail::AdState {
    using AdState::AdState;

    std::function<void()> loadedHandler, openingHandler, closedHandler;
    std::function<void(const AdError&)> failedHandler;
};

Interstitial::Interstitial(engine::Engine& app, std::string unitId)
    : state_(std::make_shared<State>(app, std::move(unitId))) {}

Interstitial::~Interstitial() {
    destroy();
}

void Interstitial::onLoaded(std::function<void()> handler) {
    std::lock_guard lock(state_->lock);
    state_->loadedHandler = std::move(handler);
}

void Interstitial::onFailedToLoad(std::function<void(const AdError&)> handler) {
    std::lock_guard lock(state_->lock);
    state_->failedHandler = std::move(handler);
}

void Interstitial::onOpening(std::function<void()> handler) {
    std::lock_guard lock(state_->lock);
    state_->openingHandler = std::move(handler);
}

void Interstitial::onClosed(std::function<void()> handler) {
    std::lock_guard lock(state_->lock);
    state_->closedHandler = std::move(handler);
}

void Interstitial::load(const Request& request) {
    Simulator* sim = Simulator::of(state_->app);
    if (!sim) return;
    sim->record("admob interstitial load " + state_->unit + " " + request.describe());
    // The handlers are passed by reference and read under the lock when the answer comes, so one
    // set after load was called still hears it. A failed reload also clears `loaded` from an
    // earlier fill.
    sim->request(Network::AdMob, sim::Format::Interstitial,
                 sim::privacySignals(sim->appStore(), kVendorId),
                 [s = state_](const std::string& error) {
                     detail::answerLoad(*s, error, s->loadedHandler, s->failedHandler);
                 });
}

// A destroyed ad reports false even if its `loaded` flag is still set, which also makes show do
// nothing after destroy.
bool Interstitial::isLoaded() const {
    std::lock_guard lock(state_->lock);
    return state_->loaded && !state_->destroyed;
}

void Interstitial::show() {
    Simulator* sim = Simulator::of(state_->app);
    if (!sim) return;
    sim->record("admob interstitial show " + state_->unit);
    // The attempt is already in the journal at this point. There is no handler for a failed show,
    // so an ad that is not loaded ends here without an event.
    if (!isLoaded()) return;
    sim::Presentation show;
    show.unit = state_->unit;
    show.paid = sim->paidValue(Network::AdMob, sim::Format::Interstitial);
    show.started = [s = state_] {
        std::lock_guard lock(s->lock);
        // Cleared before the opening handler runs, so isLoaded called from that handler already
        // gives false.
        s->loaded = false;  // an ad shows once
        if (!s->destroyed) detail::fire(s->openingHandler);
    };
    show.ended = [s = state_](bool) { detail::fireUnlessDestroyed(*s, s->closedHandler); };
    sim->present(Network::AdMob, sim::Format::Interstitial, std::move(show));
}

void Interstitial::destroy() {
    std::lock_guard lock(state_->lock);
    // Makes the destructor's call harmless after an explicit destroy, with one journal entry for
    // both.
    if (state_->destroyed) return;
    state_->destroyed = true;
    if (Simulator* sim = Simulator::of(state_->app))
        sim->record("admob interstitial destroy " + state_->unit);
}

}  // namespace sdk::admob
