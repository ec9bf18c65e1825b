#pragma once

#include <map>

#include "ads/mediation/AdapterContract.h"

namespace ads {

// What the kit itself decided in a run, for the maker's ad report beside the networks' own
// numbers: rewards credited, and interstitial requests refused by pacing.
struct KitCounts {
    std::map<Network, long> rewardsCredited;
    long interstitialsPaced = 0;
};

// The run's counts (one run per process; the tests' main clears them before each test).
KitCounts& kitCounts();

}  // namespace ads
