/*
 * Runs load, readiness and show for every full-screen format, with the Handlers type choosing both
 * the callbacks and the per-simulator state, so formats with different handler types share neither
 * ready ads nor counters. A filled load stores its number under the ad unit; show looks that
 * number up, and the entry goes only when the ad starts. Handlers are called with the mutex
 * released.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "sdk/applovin/AppLovin.h"
#include "sdk/applovin/ErrorCode.h"
#include "sdk/applovin/Rewarded.h"
#include "sdk/sim/PrivacyKeys.h"
#include "sdk/sim/Simulator.h"

// The interstitial and rewarded cycle, shared by both formats: load by ad unit, ready, show.
namespace sdk::applovin::detail {

inline const Reward kReward{"coins", 10};

// Per-simulator state of one format.
template <class Handlers>
struct FullScreenAds {
    std::shared_ptr<sim::Subscribers<Handlers>> handlers =
        std::make_shared<sim::Subscribers<Handlers>>();
    std::mutex mutex;
    // Ad units holding a loaded ad, each with the number of its load: a show takes only the ad
    // it was asked for, whenever its events arrive.
    std::map<std::string, std::uint64_t> ready;
    // Raised before use, so the first filled load is 1 and show can use 0 for no ad.
    std::uint64_t loads = 0;
    // Counts show calls, including those that find no ad ready, and supplies AdInfo::showing.
    std::uint64_t showings = 0;
};

template <class Handlers>
sim::Registration add(engine::Engine& app, Handlers handlers) {
    sim::Simulator* sim = sim::Simulator::of(app);
    if (!sim) return {};
    return sim->state<FullScreenAds<Handlers>>()->handlers->add(std::move(handlers));
}

template <class Handlers>
void load(engine::Engine& app, sim::Format format, const std::string& adUnitId) {
    sim::Simulator* sim = sim::Simulator::of(app);
    if (!sim) return;
    sim->record("applovin " + std::string(sim::name(format)) + " load " + adUnitId);
    const auto ads = sim->state<FullScreenAds<Handlers>>();
    sim->request(sim::Network::AppLovin, format, sim::privacySignals(sim->appStore(), kVendorId),
                 [ads, adUnitId](const std::string& error) {
                     if (!error.empty()) {
                         // Names errorCodeNamed does not know are reported as Unspecified; a unit
                         // that was ready before stays ready.
                         const ErrorInfo info =
                             ErrorInfo::of(errorCodeNamed(error).value_or(ErrorCode::Unspecified));
                         ads->handlers->forEach([&](const Handlers& h) {
                             if (h.onLoadFailed) h.onLoadFailed(adUnitId, info);
                         });
                         return;
                     }
                     {
                         std::lock_guard lock(ads->mutex);
                         // A unit holds one ad at a time: if loads 1 and 2 both fill for it, only
                         // 2 remains.
                         ads->ready[adUnitId] = ++ads->loads;
                     }
                     ads->handlers->forEach([&](const Handlers& h) {
                         if (h.onLoaded) h.onLoaded(adUnitId, AdInfo{adUnitId});
                     });
                 });
}

template <class Handlers>
bool isReady(engine::Engine& app, const std::string& adUnitId) {
    sim::Simulator* sim = sim::Simulator::of(app);
    if (!sim) return false;
    const auto ads = sim->state<FullScreenAds<Handlers>>();
    std::lock_guard lock(ads->mutex);
    // Stays true after show is called until the ad has started.
    return ads->ready.contains(adUnitId);
}

template <class Handlers>
void show(engine::Engine& app, sim::Format format, const std::string& adUnitId) {
    sim::Simulator* sim = sim::Simulator::of(app);
    if (!sim) return;
    sim->record("applovin " + std::string(sim::name(format)) + " show " + adUnitId);
    const auto ads = sim->state<FullScreenAds<Handlers>>();
    // Read once per show, so all events of this showing carry the same revenue.
    AdInfo info{adUnitId, sim->paidValue(sim::Network::AppLovin, format)};
    std::uint64_t ad = 0;  // the load this show takes; 0: none
    {
        std::lock_guard lock(ads->mutex);
        info.showing = ++ads->showings;
        // Only looked up, not removed, so a show that fails leaves the ad ready for another try.
        if (const auto it = ads->ready.find(adUnitId); it != ads->ready.end()) ad = it->second;
    }
    sim::Presentation p;
    p.unit = adUnitId;
    p.paid = info.revenue;  // every format pays, whether or not its handlers hear of it
    // A missing ad still goes through present, with the reason filled in, so the caller hears of
    // it as a display failure.
    if (!ad) p.notReady = name(ErrorCode::FullscreenAdNotReady);
    p.failed = [ads, adUnitId, info](const std::string& name) {
        // Unknown names fall back to AdDisplayFailed here, unlike in load, because this failure
        // belongs to a show.
        const ErrorInfo error =
            ErrorInfo::of(errorCodeNamed(name).value_or(ErrorCode::AdDisplayFailed));
        ads->handlers->forEach([&](const Handlers& h) {
            if (h.onDisplayFailed) h.onDisplayFailed(adUnitId, error, info);
        });
    };
    p.started = [ads, adUnitId, info, ad] {
        {
            // If this show took load 3 and load 4 filled before the start, the map holds 4, which
            // differs from 3 and is kept. With no ad taken the number is 0, which matches no
            // entry.
            std::lock_guard lock(ads->mutex);
            // An ad shows once; a replacement loaded meanwhile stays.
            if (const auto it = ads->ready.find(adUnitId);
                it != ads->ready.end() && it->second == ad)
                ads->ready.erase(it);
        }
        ads->handlers->forEach([&](const Handlers& h) {
            if (h.onDisplayed) h.onDisplayed(adUnitId, info);
            // Compiled only for handler types that have this member; InterstitialHandlers has none
            // and would not compile without the test.
            if constexpr (requires(Handlers x) { x.onRevenuePaid; }) {
                if (h.onRevenuePaid) h.onRevenuePaid(adUnitId, info);
            }
        });
    };
    p.clicked = [ads, adUnitId, info] {
        ads->handlers->forEach([&](const Handlers& h) {
            if (h.onClicked) h.onClicked(adUnitId, info);
        });
    };
    if constexpr (requires(Handlers x) { x.onReceivedReward; }) {
        p.rewarded = [ads, adUnitId, info] {
            ads->handlers->forEach([&](const Handlers& h) {
                if (h.onReceivedReward) h.onReceivedReward(adUnitId, kReward, info);
            });
        };
    }
    // The flag is ignored: onHidden is called whatever its value.
    p.ended = [ads, adUnitId, info](bool) {
        ads->handlers->forEach([&](const Handlers& h) {
            if (h.onHidden) h.onHidden(adUnitId, info);
        });
    };
    sim->present(sim::Network::AppLovin, format, std::move(p));
}

}  // namespace sdk::applovin::detail
