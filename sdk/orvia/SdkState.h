#pragma once

#include <cctype>
#include <mutex>
#include <set>
#include <string>

#include "sdk/sim/Network.h"

namespace sdk::orvia::detail {

// Per-simulator state of the Orvia SDK.
struct SdkState {
    std::mutex mutex;
    bool testMode = false;
    std::set<std::string> loaded;  // placements holding a loaded ad
};

inline sim::Format formatOf(const std::string& placementId) {
    std::string lower;
    for (char c : placementId)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower.find("reward") != std::string::npos ? sim::Format::Rewarded
                                                     : sim::Format::Interstitial;
}

}  // namespace sdk::orvia::detail
