/*
 * Runs a banner from request to screen through the simulator. Loading, showing, hiding and
 * destroying change flags in the shared State, and State::refresh turns those flags into placing
 * or removing the banner, so the calls may come in different orders and still agree. The ad's lock
 * guards the flags and handlers and is held while a handler runs. Callbacks own the State, so it
 * outlives the Banner while an answer, a timed reload or a placed slot still refers to it.
 */
#include "sdk/admob/Banner.h"

#include "sdk/admob/AdMob.h"
#include "sdk/admob/AdState.h"
#include "sdk/sim/PrivacyKeys.h"
#include "sdk/sim/Simulator.h"

namespace sdk::admob {

using sim::Network;
using sim::Simulator;

namespace {

// refresh compares the start of the unit id with this and passes the result on in the banner's
// slot.
constexpr std::string_view kTestUnitPrefix = "ca-app-pub-3940256099942544/";

sim::Anchor anchorOf(BannerPosition position) {
    switch (position) {
        case BannerPosition::Top:
            return sim::Anchor::Top;
        case BannerPosition::Bottom:
            return sim::Anchor::Bottom;
        case BannerPosition::TopLeft:
            return sim::Anchor::TopLeft;
        case BannerPosition::TopRight:
            return sim::Anchor::TopRight;
        case BannerPosition::BottomLeft:
            return sim::Anchor::BottomLeft;
        case BannerPosition::BottomRight:
            return sim::Anchor::BottomRight;
        case BannerPosition::Center:
            return sim::Anchor::Center;
    }
    // Reached only by a value outside the enum. The switch has no default, so compilers can warn
    // when a new position is left out.
    return sim::Anchor::Top;
}

// Width and height in screen fractions.
std::pair<float, float> extentOf(BannerSize size) {
    switch (size) {
        case BannerSize::Smart:
            return {1.0f, 0.1f};
        case BannerSize::Standard:
            return {0.5f, 0.08f};
        case BannerSize::Large:
            return {0.5f, 0.16f};
        case BannerSize::MediumRectangle:
            return {0.4f, 0.35f};
    }
    return {1.0f, 0.1f};
}

// Takes either enum and gives the enumerator's place in its list, so reordering one changes the
// journal: MediumRectangle at Bottom is logged as size=3 position=1.
std::string number(auto value) {
    return std::to_string(static_cast<int>(value));
}

}  // namespace

sim::Rect bannerArea(BannerSize size, BannerPosition position) {
    const auto [width, height] = extentOf(size);
    return sim::bannerRect(anchorOf(position), width, height);
}

// Adds to the common ad state what decides whether the banner is visible. The static functions
// take the shared pointer, not `this`, because their callbacks must keep the State alive.
struct Banner::State : detail::AdState {
    State(engine::Engine& app, std::string unitId, BannerSize s, BannerPosition p)
        : AdState(app, std::move(unitId)), size(s), position(p) {}

// GCC 12 at -O3 reports the banner slot's string, built in full here, as maybe uninitialised
// where the temporary is destroyed: a false alarm of its inliner, silenced for this function only.
#if defined(__GNUC__) && !defined(__clang__)  // clang has no such warning
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
    // Puts the banner on screen or takes it off, as its state says. Lock held.
    static void refresh(Simulator& sim, const std::shared_ptr<State>& self) {
        // The one place that decides visibility. A banner that is not to be seen is removed even
        // if it was never placed, as when hide comes before the first fill.
        self->onScreen = !self->destroyed && self->loaded && !self->hidden;
        if (!self->onScreen) {
            sim.removeBanner(self->id);
            return;
        }
        const sim::Anchor anchor = anchorOf(self->position);
        sim.placeBanner(
            self->id,
            sim::BannerSlot{{Network::AdMob, anchor, bannerArea(self->size, self->position),
                             self->unit, self->unit.starts_with(kTestUnitPrefix)},
                            [self] {
                                // Opening and closed fire back to back, as one visit to the ad.
                                // The lock is taken here because this runs later, outside the hold
                                // that refresh was called under.
                                std::lock_guard lock(self->lock);
                                if (self->destroyed) return;
                                detail::fire(self->openingHandler);
                                detail::fire(self->closedHandler);
                            },
                            true});
    }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

    // Asks the network for an ad; with a refresh interval, again that long after each answer.
    static void request(Simulator& sim, const std::shared_ptr<State>& self, Request request) {
        sim.request(Network::AdMob, sim::Format::Banner,
                    sim::privacySignals(sim.appStore(), kVendorId),
                    [sim = &sim, s = self, request](const std::string& error) {
                        std::lock_guard lock(s->lock);
                        if (s->destroyed) return;
                        // The next request is scheduled before the error is looked at, so a failed
                        // load is retried too. With an interval of 30, an answer at second 10
                        // leads to a request at second 40. The interval is read at each answer:
                        // setting it to 0 lets a request already scheduled go out, and the chain
                        // stops at its answer.
                        if (s->refreshSeconds > 0)
                            sim->raise(
                                Network::AdMob,
                                [sim, s, request] {
                                    {
                                        // Destroying the banner during the wait ends the chain
                                        // here. The inner block gives the lock back before the new
                                        // request is made.
                                        std::lock_guard again(s->lock);
                                        if (s->destroyed) return;
                                    }
                                    sim->record("admob banner refresh " + s->unit);
                                    State::request(*sim, s, request);
                                },
                                s->refreshSeconds);
                        // A failure leaves `loaded` as it was, so an ad from an earlier fill stays
                        // on screen.
                        if (!error.empty()) {
                            detail::fire(s->failedHandler, AdError::named(error));
                            return;
                        }
                        // Read before refresh overwrites it. The first fill goes from false to
                        // true and is no renewal; a later fill while visible goes from true to
                        // true and is; a hidden banner stays false.
                        const bool wasOnScreen = s->onScreen;
                        s->loaded = true;
                        State::refresh(*sim, s);
                        // A refresh that fills while on screen shows a new ad.
                        if (wasOnScreen && s->onScreen) sim->bannerRenewed(s->id);
                        detail::fire(s->loadedHandler);
                    });
    }

    const BannerSize size;
    const BannerPosition position;
    // Fixed for the banner's life, so placing it again and removing it address the same slot.
    const std::uint64_t id = Simulator::newBannerId();
    // Kept apart from `loaded`, so a banner hidden before its first fill stays off screen when the
    // fill arrives.
    bool hidden = false;
    // The outcome of the last refresh, not a setting: change the other flags and call refresh
    // instead of writing it.
    bool onScreen = false;
    float refreshSeconds = 0;
    std::function<void()> loadedHandler, openingHandler, closedHandler;
    std::function<void(const AdError&)> failedHandler;
};

Banner::Banner(engine::Engine& app, std::string unitId, BannerSize size, BannerPosition position)
    : state_(std::make_shared<State>(app, std::move(unitId), size, position)) {
    // Reads the unit id from the State, since the parameter has been moved from.
    if (Simulator* sim = Simulator::of(state_->app))
        sim->record("admob banner create " + state_->unit + " size=" + number(size) +
                    " position=" + number(position));
}

Banner::~Banner() {
    destroy();
}

void Banner::onLoaded(std::function<void()> handler) {
    std::lock_guard lock(state_->lock);
    state_->loadedHandler = std::move(handler);
}

void Banner::onFailedToLoad(std::function<void(const AdError&)> handler) {
    std::lock_guard lock(state_->lock);
    state_->failedHandler = std::move(handler);
}

void Banner::onOpening(std::function<void()> handler) {
    std::lock_guard lock(state_->lock);
    state_->openingHandler = std::move(handler);
}

void Banner::onClosed(std::function<void()> handler) {
    std::lock_guard lock(state_->lock);
    state_->closedHandler = std::move(handler);
}

void Banner::load(const Request& request) {
    Simulator* sim = Simulator::of(state_->app);
    if (!sim) return;
    sim->record("admob banner load " + state_->unit + " " + request.describe());
    State::request(*sim, state_, request);
}

// Schedules nothing by itself; the value takes effect when the next load answers.
void Banner::setRefreshInterval(float seconds) {
    std::lock_guard lock(state_->lock);
    state_->refreshSeconds = seconds;
}

void Banner::show() {
    Simulator* sim = Simulator::of(state_->app);
    if (!sim) return;
    sim->record("admob banner show " + state_->unit);
    std::lock_guard lock(state_->lock);
    // Before the first fill this only clears the flag: refresh finds `loaded` false, and the fill
    // then puts the banner up.
    state_->hidden = false;
    State::refresh(*sim, state_);
}

void Banner::hide() {
    Simulator* sim = Simulator::of(state_->app);
    if (!sim) return;
    sim->record("admob banner hide " + state_->unit);
    std::lock_guard lock(state_->lock);
    state_->hidden = true;
    State::refresh(*sim, state_);
}

void Banner::destroy() {
    std::lock_guard lock(state_->lock);
    if (state_->destroyed) return;
    // Must be set before refresh, which then finds the banner not visible and removes it.
    state_->destroyed = true;
    if (Simulator* sim = Simulator::of(state_->app)) {
        sim->record("admob banner destroy " + state_->unit);
        State::refresh(*sim, state_);
    }
}

}  // namespace sdk::admob
