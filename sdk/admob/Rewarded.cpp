/*
 * Loads a rewarded ad, presents it and reports the reward through the simulator. Failures to load
 * and to show have separate handlers, and earning the reward is an event apart from closing, so
 * closing alone must not be taken as a reward. The simulator's callbacks hold the shared State,
 * whose lock and `destroyed` flag decide whether a late event still reaches a handler.
 */
#include "sdk/admob/Rewarded.h"

#include "sdk/admob/AdMob.h"
#include "sdk/admob/AdState.h"
#include "sdk/sim/PrivacyKeys.h"
#include "sdk/sim/Simulator.h"

namespace sdk::admob {

using sim::Network;
using sim::Simulator;

namespace {
// The same reward for each unit; game code that pays out by amount gets 10 here.
const Reward kReward{"coins", 10};
}

struct Rewarded::State : detail::AdState {
    using AdState::AdState;

    std::function<void()> loadedHandler, openingHandler, closedHandler;
    std::function<void(const AdError&)> failedToLoadHandler, failedToShowHandler;
    std::function<void(const Reward&)> rewardHandler;
};

Rewarded::Rewarded(engine::Engine& app, std::string unitId)
    : state_(std::make_shared<State>(app, std::move(unitId))) {}

// Taking the lock waits for a handler running on another thread, and events after that find the
// flag set. The guard is released before `state_` is, so the mutex is still there to unlock.
Rewarded::~Rewarded() {
    std::lock_guard lock(state_->lock);
    state_->destroyed = true;
}

void Rewarded::onLoaded(std::function<void()> handler) {
    std::lock_guard lock(state_->lock);
    state_->loadedHandler = std::move(handler);
}

void Rewarded::onFailedToLoad(std::function<void(const AdError&)> handler) {
    std::lock_guard lock(state_->lock);
    state_->failedToLoadHandler = std::move(handler);
}

void Rewarded::onOpening(std::function<void()> handler) {
    std::lock_guard lock(state_->lock);
    state_->openingHandler = std::move(handler);
}

void Rewarded::onFailedToShow(std::function<void(const AdError&)> handler) {
    std::lock_guard lock(state_->lock);
    state_->failedToShowHandler = std::move(handler);
}

void Rewarded::onEarnedReward(std::function<void(const Reward&)> handler) {
    std::lock_guard lock(state_->lock);
    state_->rewardHandler = std::move(handler);
}

void Rewarded::onClosed(std::function<void()> handler) {
    std::lock_guard lock(state_->lock);
    state_->closedHandler = std::move(handler);
}

void Rewarded::load(const Request& request) {
    Simulator* sim = Simulator::of(state_->app);
    if (!sim) return;
    sim->record("admob rewarded load " + state_->unit + " " + request.describe());
    // Callbacks capture the State and not `this`, so the ad may be destroyed while the answer is
    // pending.
    sim->request(Network::AdMob, sim::Format::Rewarded,
                 sim::privacySignals(sim->appStore(), kVendorId),
                 [s = state_](const std::string& error) {
                     detail::answerLoad(*s, error, s->loadedHandler, s->failedToLoadHandler);
                 });
}

bool Rewarded::isLoaded() const {
    std::lock_guard lock(state_->lock);
    return state_->loaded;
}

void Rewarded::show() {
    Simulator* sim = Simulator::of(state_->app);
    if (!sim) return;
    sim->record("admob rewarded show " + state_->unit);
    sim::Presentation show;
    show.unit = state_->unit;
    show.paid = sim->paidValue(Network::AdMob, sim::Format::Rewarded);
    // An ad that is not loaded is still handed to present, marked NotReady, so the caller can hear
    // of it through the failed-to-show handler. isLoaded takes and frees the lock itself, leaving
    // it free during present.
    if (!isLoaded()) show.notReady = name(ErrorCode::NotReady);
    show.failed = [s = state_](const std::string& error) {
        detail::fireUnlessDestroyed(*s, s->failedToShowHandler, AdError::named(error));
    };
    // The loaded ad is spent as soon as the presentation starts, whether or not the reward is
    // earned, so another show needs another load first.
    show.started = [s = state_] {
        std::lock_guard lock(s->lock);
        s->loaded = false;  // an ad shows once
        if (!s->destroyed) detail::fire(s->openingHandler);
    };
    // Fires only when the simulator reports the reward; the flag that `ended` receives is ignored
    // and plays no part in it.
    show.rewarded = [s = state_] { detail::fireUnlessDestroyed(*s, s->rewardHandler, kReward); };
    show.ended = [s = state_](bool) { detail::fireUnlessDestroyed(*s, s->closedHandler); };
    sim->present(Network::AdMob, sim::Format::Rewarded, std::move(show));
}

}  // namespace sdk::admob
