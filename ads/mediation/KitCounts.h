#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ads/mediation/AdapterContract.h"

namespace engine {
class Component;
}

namespace ads {

// A show an adapter asked its network for, on behalf of a placement.
struct ShowAsked {
    double at;  // the engine's unscaled time
    Network network;
    std::string format;  // "banner", "interstitial", "rewarded" or "appopen"
    std::string placement;
};

// What the kit itself decided in a run, for the maker's ad report beside the networks' own
// numbers: rewards credited (in all and per placement), the shows each placement asked for, and
// interstitial requests refused by pacing and caps (in all and per placement). The run's engine
// keeps them: engine.runState<KitCounts>().
struct KitCounts {
    std::map<Network, long> rewardsCredited;
    std::map<std::pair<std::string, Network>, long> creditedByPlacement;
    std::vector<ShowAsked> showsAsked;  // the latest kMaxShowsAsked
    long interstitialsPaced = 0;
    std::map<std::string, long> pacedByPlacement;
};
inline constexpr std::size_t kMaxShowsAsked = 10000;

// The placement an adapter works for: the `placement` of the nearest ad host at or above its
// object (a rewarded host, or the banner or interstitial mediation), or that host's path when
// the name is empty; the adapter's own path when no host is above it.
std::string placementOf(const engine::Component& adapter);

// Notes that the adapter asks its network to show an ad of `format` now.
void noteShowAsked(const engine::Component& adapter, Network network, const char* format);

}  // namespace ads
