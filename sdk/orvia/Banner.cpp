/*
 * Runs one banner per simulator, whichever placement it was loaded for. setBannerPosition notes a
 * position, loadBanner takes it up, and a filled request makes it the banner's own; showBanner
 * works only after that, and only for the filled placement. What is on screen follows from the
 * loaded and visible flags, worked out by refresh under the mutex of BannerState. Callbacks are
 * handed to Listener::post with the token of the listener that came with the load or the show.
 */
#include "sdk/orvia/Banner.h"

#include <mutex>

#include "sdk/orvia/Errors.h"
#include "sdk/orvia/Orvia.h"
#include "sdk/orvia/SdkState.h"
#include "sdk/sim/PrivacyKeys.h"
#include "sdk/sim/Simulator.h"

namespace sdk::orvia {

using sim::Network;
using sim::Simulator;

namespace {

constexpr float kWidth = 0.5f;
constexpr float kHeight = 0.08f;

sim::Anchor anchorOf(BannerPosition position) {
    switch (position) {
        case BannerPosition::TOP_LEFT:
            return sim::Anchor::TopLeft;
        case BannerPosition::TOP_CENTER:
            return sim::Anchor::Top;
        case BannerPosition::TOP_RIGHT:
            return sim::Anchor::TopRight;
        case BannerPosition::BOTTOM_LEFT:
            return sim::Anchor::BottomLeft;
        case BannerPosition::BOTTOM_CENTER:
            return sim::Anchor::Bottom;
        case BannerPosition::BOTTOM_RIGHT:
            return sim::Anchor::BottomRight;
        case BannerPosition::CENTER:
            return sim::Anchor::Center;
    }
    return sim::Anchor::Top;
}

struct BannerState {
    std::mutex mutex;
    const std::uint64_t id = Simulator::newBannerId();
    // The position for the next loadBanner, held apart from that of the filled ad so that changing
    // it does not move a banner in view.
    BannerPosition nextPosition = BannerPosition::TOP_CENTER;
    BannerPosition position = BannerPosition::TOP_CENTER;
    // Placement of the latest filled load; showBanner ignores any other.
    std::string placement;
    bool loaded = false;
    bool visible = false;
    bool onScreen = false;
    BannerShowOptions shown;  // of the latest show
    // Token of the listener given to the latest show, used for its shown, clicked and hidden
    // callbacks.
    Listener::Token owner;
    std::uint64_t loads = 0;  // loadBanner calls: a refresh of an earlier one stops
};

// GCC 12 at -O3 reports the banner slot's string, built in full here, as maybe uninitialised
// where the temporary is destroyed: a false alarm of its inliner, silenced for this function only.
#if defined(__GNUC__) && !defined(__clang__)  // clang has no such warning
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
// Puts the banner on screen or takes it off. Lock held.
void refresh(Simulator& sim, const std::shared_ptr<BannerState>& banner, bool testMode) {
    banner->onScreen = banner->loaded && banner->visible;
    if (!banner->onScreen) {
        sim.removeBanner(banner->id);
        return;
    }
    const sim::Anchor anchor = anchorOf(banner->position);
    // The slot gets copies of the click callback and its owner, so a new show reaches it only by
    // placing the slot again.
    sim.placeBanner(banner->id,
                    sim::BannerSlot{{Network::Orvia, anchor, bannerArea(banner->position),
                                     banner->placement, testMode},
                                    [&sim, clicked = banner->shown.clicked, owner = banner->owner] {
                                        if (clicked) Listener::post(sim, owner, clicked);
                                    },
                                    true});
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

bool testModeOf(Simulator& sim) {
    const auto state = sim.state<detail::SdkState>();
    // showBanner calls this while holding the banner's mutex, so the order is banner first, SDK
    // state second; code that took them the other way round could deadlock.
    std::lock_guard lock(state->mutex);
    return state->testMode;
}

// Posts a banner callback from the SDK's thread, at once.
void raise(Simulator& sim, Listener::Token owner, std::function<void()> callback) {
    // Without a callback no event is raised at all.
    if (!callback) return;
    sim.raise(Network::Orvia, [&sim, owner, callback = std::move(callback)] {
        Listener::post(sim, owner, callback);
    });
}

}  // namespace

sim::Rect bannerArea(BannerPosition position) {
    return sim::bannerRect(anchorOf(position), kWidth, kHeight);
}

void setBannerPosition(engine::Engine& app, BannerPosition position) {
    Simulator* sim = Simulator::of(app);
    if (!sim) return;
    sim->record("orvia banner position=" + std::to_string(static_cast<int>(position)));
    const auto banner = sim->state<BannerState>();
    std::lock_guard lock(banner->mutex);
    // Counts from the next loadBanner; refreshes of an earlier load keep the position they started
    // with.
    banner->nextPosition = position;
}

namespace {

// One load of the banner; with a refresh, another that long after each answer.
void requestBanner(Simulator& simulator, const std::shared_ptr<BannerState>& banner,
                   const std::string& placementId, BannerPosition position, bool testMode,
                   Listener::Token token, const BannerLoadOptions& options, std::uint64_t load) {
    simulator.request(
        Network::Orvia, sim::Format::Banner, sim::privacySignals(simulator.appStore(), kVendorId),
        [sim = &simulator, banner, placementId, position, testMode, token, options,
         load](const std::string& outcome) {
            // Comes before the outcome is examined, so a failed load is followed by another as
            // well. With a refresh of 30, an answer at second 5 leads to a request at second 35;
            // zero or less schedules none.
            if (options.refresh > 0)
                sim->raise(
                    Network::Orvia,
                    [sim, banner, placementId, position, testMode, token, options, load] {
                        {
                            std::lock_guard lock(banner->mutex);
                            if (banner->loads != load) return;  // loaded again since
                        }
                        sim->record("orvia banner refresh " + placementId);
                        // Passes the same load number on, so the chain lasts until loadBanner
                        // raises the count.
                        requestBanner(*sim, banner, placementId, position, testMode, token, options,
                                      load);
                    },
                    options.refresh);
            if (!outcome.empty()) {
                // A name loadErrorNamed does not know becomes UNKNOWN. The banner's state is
                // untouched, so an ad in view stays there when a refresh fails.
                const LoadError error = loadErrorNamed(outcome).value_or(LoadError::UNKNOWN);
                const std::string text =
                    std::string(name(error)) + ": " + std::string(message(error));
                // The error callback takes a text, so it is wrapped with its text into one without
                // arguments before posting.
                if (options.error)
                    Listener::post(*sim, token, [error = options.error, text] { error(text); });
                return;
            }
            {
                std::lock_guard lock(banner->mutex);
                const bool wasOnScreen = banner->onScreen;
                banner->loaded = true;
                // Placement and position change only on a filled answer. As visible is kept, a
                // load for another placement replaces the ad in view without a new show.
                banner->placement = placementId;
                banner->position = position;
                refresh(*sim, banner, testMode);
                // A refresh that fills while on screen shows a new ad.
                if (wasOnScreen && banner->onScreen) sim->bannerRenewed(banner->id);
            }
            // Posted after the banner's lock is released.
            if (options.loaded) Listener::post(*sim, token, options.loaded);
        });
}

}  // namespace

void loadBanner(engine::Engine& app, const std::string& placementId, BannerLoadOptions options,
                const Listener& owner) {
    Simulator* sim = Simulator::of(app);
    if (!sim) return;
    sim->record("orvia banner load " + placementId);
    const auto banner = sim->state<BannerState>();
    BannerPosition position;
    std::uint64_t load;
    {
        std::lock_guard lock(banner->mutex);
        // Fixed now and carried by the request, so a later setBannerPosition does not affect this
        // load.
        position = banner->nextPosition;
        load = ++banner->loads;
    }
    // Made with the lock released, because both the answer callback and the delayed refresh take
    // the same mutex.
    requestBanner(*sim, banner, placementId, position, testModeOf(*sim), Listener::tokenOf(&owner),
                  options, load);
}

void showBanner(engine::Engine& app, const std::string& placementId, BannerShowOptions options,
                const Listener& owner) {
    Simulator* sim = Simulator::of(app);
    if (!sim) return;
    sim->record("orvia banner show " + placementId);
    const auto banner = sim->state<BannerState>();
    std::lock_guard lock(banner->mutex);
    // After a fill for one placement, showing another ends here: the call is in the journal, but
    // no callback follows.
    if (!banner->loaded || banner->placement != placementId) return;
    banner->visible = true;
    // Options and owner must be stored before refresh, which copies them into the slot for clicks.
    banner->shown = std::move(options);
    banner->owner = Listener::tokenOf(&owner);
    refresh(*sim, banner, testModeOf(*sim));
    // Raised on each accepted show, even when the banner was already on screen.
    raise(*sim, banner->owner, banner->shown.shown);
}

void hideBanner(engine::Engine& app, bool destroy) {
    Simulator* sim = Simulator::of(app);
    if (!sim) return;
    sim->record(std::string("orvia banner hide destroy=") + (destroy ? "true" : "false"));
    const auto banner = sim->state<BannerState>();
    std::lock_guard lock(banner->mutex);
    // Remembered so that a second hide in a row reports nothing.
    const bool wasVisible = banner->visible;
    banner->visible = false;
    // With loaded cleared, showBanner is ignored until another load fills; otherwise the same ad
    // can be shown again.
    if (destroy) banner->loaded = false;
    // The test mode passed here has no effect, since visible is false and refresh takes its
    // removal branch.
    refresh(*sim, banner, false);
    // The hidden callback and its owner are those of the latest accepted show.
    if (wasVisible) raise(*sim, banner->owner, banner->shown.hidden);
}

}  // namespace sdk::orvia
