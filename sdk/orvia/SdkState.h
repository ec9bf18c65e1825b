#pragma once

#include <cctype>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

#include "sdk/sim/Network.h"

namespace sdk::orvia::detail {

// Per-simulator state of the Orvia SDK.
struct SdkState {
    std::mutex mutex;
    bool testMode = false;
    // Placements holding a loaded ad, each with the number of its load: a show takes only the ad
    // it was asked for, whenever its events arrive.
    std::map<std::string, std::uint64_t> loaded;
    std::uint64_t loads = 0;
};

inline sim::Format formatOf(const std::string& placementId) {
    std::string lower;
    for (char c : placementId)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower.find("reward") != std::string::npos ? sim::Format::Rewarded
                                                     : sim::Format::Interstitial;
}

}  // namespace sdk::orvia::detail
