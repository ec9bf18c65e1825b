/*
 * Takes each ad unit's banner through creation, load, show, hide and optional repeated loads. A
 * banner is on screen while it is both loaded and shown; refresh works this out again whenever
 * either flag changes, under the mutex of the simulator's Banners. Answers reach the callback in
 * requestBanner, which schedules the next load, updates the unit and then calls the handlers with
 * the mutex released. Revenue is reported when a banner comes on screen and when a new ad replaces
 * one in view.
 */
#include "sdk/applovin/Banner.h"

#include <map>
#include <mutex>

#include "sdk/applovin/AppLovin.h"
#include "sdk/sim/PrivacyKeys.h"
#include "sdk/sim/Simulator.h"

namespace sdk::applovin {

using sim::Network;
using sim::Simulator;

namespace {

constexpr float kWidth = 1.0f;  // full width
constexpr float kHeight = 0.1f;

sim::Anchor anchorOf(BannerPosition position) {
    switch (position) {
        case BannerPosition::TopLeft:
            return sim::Anchor::TopLeft;
        case BannerPosition::TopCenter:
            return sim::Anchor::Top;
        case BannerPosition::TopRight:
            return sim::Anchor::TopRight;
        case BannerPosition::Centered:
            return sim::Anchor::Center;
        case BannerPosition::CenterLeft:
            return sim::Anchor::CenterLeft;
        case BannerPosition::CenterRight:
            return sim::Anchor::CenterRight;
        case BannerPosition::BottomLeft:
            return sim::Anchor::BottomLeft;
        case BannerPosition::BottomCenter:
            return sim::Anchor::Bottom;
        case BannerPosition::BottomRight:
            return sim::Anchor::BottomRight;
    }
    // Reached only by a value outside the enumerators, such as a cast integer; every named
    // position returns above.
    return sim::Anchor::Top;
}

// An entry starts neither loaded nor shown, so one made early by setBannerRefresh takes no place
// on screen.
struct Unit {
    // Drawn once per entry and kept when the banner is created again, so placing and removing
    // address the same slot.
    std::uint64_t id = Simulator::newBannerId();
    BannerPosition position = BannerPosition::TopCenter;
    bool loaded = false;
    bool shown = false;
    // The last result of refresh, kept so the next call can tell a banner coming into view from
    // one already there.
    bool onScreen = false;
    float refreshSeconds = 0;
    std::uint64_t loads = 0;  // createBanner calls: a refresh of an earlier one stops
};

struct Banners {
    std::shared_ptr<sim::Subscribers<BannerHandlers>> handlers =
        std::make_shared<sim::Subscribers<BannerHandlers>>();
    // Guards units only; the handler list is added to and walked without it.
    std::mutex mutex;
    std::map<std::string, Unit> units;
};

// GCC 12 at -O3 reports the banner slot's string, built in full here, as maybe uninitialised
// where the temporary is destroyed: a false alarm of its inliner, silenced for this function only.
#if defined(__GNUC__) && !defined(__clang__)  // clang has no such warning
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
// Puts the banner on screen or takes it off; true when it has just come on. Lock held.
bool refresh(Simulator& sim, const std::shared_ptr<Banners>& banners, const std::string& adUnitId) {
    Unit& unit = banners->units[adUnitId];
    const bool wasOnScreen = unit.onScreen;
    // With loaded true and shown false this gives false. A showBanner then makes it true and
    // refresh returns true; a second showBanner finds wasOnScreen already true and gets false, so
    // revenue is not reported twice.
    unit.onScreen = unit.loaded && unit.shown;
    if (!unit.onScreen) {
        // Also reached for a banner that was never placed, as on the first createBanner of a unit.
        sim.removeBanner(unit.id);
        return false;
    }
    const sim::Anchor anchor = anchorOf(unit.position);
    // The slot keeps the click callback beyond this call, so the callback owns a share of the
    // state and its own copy of the ad unit.
    sim.placeBanner(
        unit.id,
        sim::BannerSlot{{Network::AppLovin, anchor, bannerArea(unit.position), adUnitId, false},
                        [banners, adUnitId] {
                            banners->handlers->forEach([&](const BannerHandlers& h) {
                                if (h.onClicked) h.onClicked(adUnitId, AdInfo{adUnitId});
                            });
                        }});
    return !wasOnScreen;
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

void raiseRevenuePaid(Simulator& sim, const std::shared_ptr<Banners>& banners,
                      const std::string& adUnitId) {
    // The value is read once, inside the event, and goes to both notePaid and the handlers, so the
    // two get the same figure. Handlers run in the event, which lets showBanner call this with the
    // lock held.
    sim.raise(Network::AppLovin, [sim = &sim, banners, adUnitId] {
        const AdInfo info{adUnitId, sim->paidValue(Network::AppLovin, sim::Format::Banner)};
        sim->notePaid(Network::AppLovin, sim::Format::Banner, info.revenue);
        banners->handlers->forEach([&](const BannerHandlers& h) {
            if (h.onRevenuePaid) h.onRevenuePaid(adUnitId, info);
        });
    });
}

// `load` is the value of Unit::loads this request belongs to; a refresh goes on only while the two
// are equal.
void requestBanner(Simulator& simulator, const std::shared_ptr<Banners>& banners,
                   const std::string& adUnitId, std::uint64_t load);

}  // namespace

// refresh places banners with this same function, so a layout computed from it matches the slot on
// screen.
sim::Rect bannerArea(BannerPosition position) {
    return sim::bannerRect(anchorOf(position), kWidth, kHeight);
}

sim::Registration addBannerHandlers(engine::Engine& app, BannerHandlers handlers) {
    Simulator* sim = Simulator::of(app);
    if (!sim) return {};
    return sim->state<Banners>()->handlers->add(std::move(handlers));
}

void createBanner(engine::Engine& app, const std::string& adUnitId, BannerPosition position) {
    Simulator* sim = Simulator::of(app);
    if (!sim) return;
    sim->record("applovin banner create " + adUnitId +
                " position=" + std::to_string(static_cast<int>(position)));
    const auto banners = sim->state<Banners>();
    std::uint64_t load;
    {
        std::lock_guard lock(banners->mutex);
        Unit& unit = banners->units[adUnitId];
        unit.position = position;
        // Creating a unit again starts it over: the old ad leaves the screen and showBanner must
        // be called anew. The refresh interval is kept.
        unit.loaded = unit.shown = false;
        // The first creation gets 1 and the second 2, so a refresh still carrying 1 finds a
        // mismatch and ends its chain.
        load = ++unit.loads;
        refresh(*sim, banners, adUnitId);
    }
    // Called with the lock released: the answer callback takes the same non-recursive mutex and
    // would deadlock if it ran inside this call.
    requestBanner(*sim, banners, adUnitId, load);
}

void setBannerRefresh(engine::Engine& app, const std::string& adUnitId, float seconds) {
    Simulator* sim = Simulator::of(app);
    if (!sim) return;
    const auto banners = sim->state<Banners>();
    std::lock_guard lock(banners->mutex);
    // Makes the entry if the unit is new, so the interval can be set before createBanner. It is
    // read at each answer; a refresh already scheduled keeps its old delay.
    banners->units[adUnitId].refreshSeconds = seconds;
}

namespace {

void requestBanner(Simulator& simulator, const std::shared_ptr<Banners>& banners,
                   const std::string& adUnitId, std::uint64_t load) {
    // The privacy signals are read for each request, refreshes included, so a change of consent
    // counts from the next load.
    simulator.request(Network::AppLovin, sim::Format::Banner,
                      sim::privacySignals(simulator.appStore(), kVendorId),
                      [sim = &simulator, banners, adUnitId, load](const std::string& error) {
                          {
                              std::lock_guard lock(banners->mutex);
                              const Unit& unit = banners->units[adUnitId];
                              // Decided before the outcome is looked at, so a failed load is tried
                              // again at the same interval, and a hidden banner keeps loading too.
                              // With 30 seconds set, an answer at second 10 puts the next request
                              // at second 40.
                              if (unit.refreshSeconds > 0 && unit.loads == load)
                                  sim->raise(
                                      Network::AppLovin,
                                      [sim, banners, adUnitId, load] {
                                          {
                                              std::lock_guard again(banners->mutex);
                                              // Created again since: that load refreshes.
                                              if (banners->units[adUnitId].loads != load) return;
                                          }
                                          sim->record("applovin banner refresh " + adUnitId);
                                          requestBanner(*sim, banners, adUnitId, load);
                                      },
                                      unit.refreshSeconds);
                          }
                          if (!error.empty()) {
                              // A name errorCodeNamed does not know becomes Unspecified. The
                              // unit's flags are left alone, so an ad already in view survives a
                              // failed refresh.
                              const ErrorInfo info = ErrorInfo::of(
                                  errorCodeNamed(error).value_or(ErrorCode::Unspecified));
                              banners->handlers->forEach([&](const BannerHandlers& h) {
                                  if (h.onLoadFailed) h.onLoadFailed(adUnitId, info);
                              });
                              return;
                          }
                          bool paid = false;
                          {
                              std::lock_guard lock(banners->mutex);
                              Unit& unit = banners->units[adUnitId];
                              const bool wasOnScreen = unit.onScreen;
                              unit.loaded = true;
                              // True when showBanner came before the answer and the ad appears
                              // only now. For a banner already in view it is false, and the check
                              // below sets paid instead.
                              paid = refresh(*sim, banners, adUnitId);
                              // A refresh that fills while on screen shows a new ad.
                              if (wasOnScreen && unit.onScreen) {
                                  sim->bannerRenewed(unit.id);
                                  paid = true;
                              }
                          }
                          banners->handlers->forEach([&](const BannerHandlers& h) {
                              if (h.onLoaded) h.onLoaded(adUnitId, AdInfo{adUnitId});
                          });
                          // Raised after the onLoaded calls, so a load is announced before its
                          // revenue event is queued.
                          if (paid) raiseRevenuePaid(*sim, banners, adUnitId);
                      });
}

}  // namespace

void showBanner(engine::Engine& app, const std::string& adUnitId) {
    Simulator* sim = Simulator::of(app);
    if (!sim) return;
    sim->record("applovin banner show " + adUnitId);
    const auto banners = sim->state<Banners>();
    std::lock_guard lock(banners->mutex);
    // A show for a unit with no entry is dropped, not remembered; without this test the lookup
    // below would create one.
    if (!banners->units.contains(adUnitId)) return;
    // Kept even if the ad is still loading: the refresh done on its answer then brings the banner
    // on screen.
    banners->units[adUnitId].shown = true;
    if (refresh(*sim, banners, adUnitId)) raiseRevenuePaid(*sim, banners, adUnitId);
}

void hideBanner(engine::Engine& app, const std::string& adUnitId) {
    Simulator* sim = Simulator::of(app);
    if (!sim) return;
    sim->record("applovin banner hide " + adUnitId);
    const auto banners = sim->state<Banners>();
    std::lock_guard lock(banners->mutex);
    if (!banners->units.contains(adUnitId)) return;
    // The ad stays loaded, so a later showBanner needs no request and, as the banner comes into
    // view again, reports revenue again.
    banners->units[adUnitId].shown = false;
    refresh(*sim, banners, adUnitId);
}

}  // namespace sdk::applovin
