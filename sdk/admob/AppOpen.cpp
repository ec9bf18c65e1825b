/*
 * Loads app-open ads and presents each one through the simulator. The ad object is made only when
 * the network answers with a fill, so a caller gets either a loaded ad or an error. The callbacks
 * handed to the simulator own the shared State rather than the ad, so an event that comes after
 * the ad is gone still finds a valid lock and `destroyed` flag, and is dropped. Handlers are both
 * set and run under that lock.
 */
#include "sdk/admob/AppOpen.h"

#include <cmath>

#include "sdk/admob/AdMob.h"
#include "sdk/admob/AdState.h"
#include "sdk/sim/PrivacyKeys.h"
#include "sdk/sim/Simulator.h"

namespace sdk::admob {

using sim::Network;
using sim::Simulator;

struct AppOpen::State : detail::AdState {
    using AdState::AdState;

    std::function<void()> dismissedHandler, presentedHandler, impressionHandler;
    std::function<void(const AdError&)> failedHandler;
    std::function<void(const AdValue&)> paidHandler;
};

void AppOpen::load(engine::Engine& app, const std::string& unitId, Orientation orientation,
                   const Request& request, LoadResult result) {
    Simulator* sim = Simulator::of(app);
    if (!sim) return;
    sim->record("admob appopen load " + unitId + " orientation=" +
                std::to_string(static_cast<int>(orientation)) + " " + request.describe());
    // The engine is captured by reference and must outlive the answer; the unit id is copied, as
    // the caller's string may be gone by then.
    sim->request(Network::AdMob, sim::Format::AppOpen,
                 sim::privacySignals(sim->appStore(), kVendorId),
                 [&app, unitId, result = std::move(result)](const std::string& error) {
                     if (!result) return;
                     if (!error.empty()) {
                         result(nullptr, AdError::named(error));
                         return;
                     }
                     // The constructor is private and out of reach of make_shared, hence the plain
                     // new. Setting `loaded` needs no lock, since nobody else has the ad yet.
                     std::shared_ptr<AppOpen> ad(new AppOpen(app, unitId));
                     ad->state_->loaded = true;
                     result(std::move(ad), std::nullopt);
                 });
}

AppOpen::AppOpen(engine::Engine& app, std::string unitId)
    : state_(std::make_shared<State>(app, std::move(unitId))) {}

AppOpen::~AppOpen() {
    destroy();
}

void AppOpen::onDismissed(std::function<void()> handler) {
    std::lock_guard lock(state_->lock);
    state_->dismissedHandler = std::move(handler);
}

void AppOpen::onFailedToPresent(std::function<void(const AdError&)> handler) {
    std::lock_guard lock(state_->lock);
    state_->failedHandler = std::move(handler);
}

void AppOpen::onPresented(std::function<void()> handler) {
    std::lock_guard lock(state_->lock);
    state_->presentedHandler = std::move(handler);
}

void AppOpen::onImpression(std::function<void()> handler) {
    std::lock_guard lock(state_->lock);
    state_->impressionHandler = std::move(handler);
}

void AppOpen::onPaid(std::function<void(const AdValue&)> handler) {
    std::lock_guard lock(state_->lock);
    state_->paidHandler = std::move(handler);
}

void AppOpen::show() {
    Simulator* sim = Simulator::of(state_->app);
    if (!sim) return;
    sim->record("admob appopen show " + state_->unit);
    sim::Presentation show;
    show.unit = state_->unit;
    show.paid = sim->paidValue(Network::AdMob, sim::Format::AppOpen);
    // Rounds instead of truncating, so a product just under a whole number does not lose a micro:
    // 0.0125 gives 12500.
    const AdValue paid{"USD", std::llround(*show.paid * 1e6)};  // micros
    {
        // The block frees the lock before present is called. The mark lets a repeated show be
        // answered through `failed` instead of ending silently.
        std::lock_guard lock(state_->lock);
        if (!state_->loaded || state_->destroyed) show.notReady = name(ErrorCode::NotReady);
    }
    show.failed = [s = state_](const std::string& error) {
        detail::fireUnlessDestroyed(*s, s->failedHandler, AdError::named(error));
    };
    // Presented, impression and paid run in this order under one hold of the lock, so a destroy on
    // another thread waits for all three.
    show.started = [s = state_, paid] {
        std::lock_guard lock(s->lock);
        s->loaded = false;  // an ad shows once
        if (s->destroyed) return;
        detail::fire(s->presentedHandler);
        detail::fire(s->impressionHandler);
        detail::fire(s->paidHandler, paid);
    };
    show.ended = [s = state_](bool) { detail::fireUnlessDestroyed(*s, s->dismissedHandler); };
    sim->present(Network::AdMob, sim::Format::AppOpen, std::move(show));
}

void AppOpen::destroy() {
    std::lock_guard lock(state_->lock);
    // The destructor calls this again after an explicit destroy; the flag keeps the journal to one
    // entry.
    if (state_->destroyed) return;
    state_->destroyed = true;
    if (Simulator* sim = Simulator::of(state_->app))
        sim->record("admob appopen destroy " + state_->unit);
}

}  // namespace sdk::admob
