#pragma once

#include <optional>
#include <string>
#include <vector>

#include "sdk/sim/Network.h"
#include "sdk/sim/Simulator.h"

// The scenario's ad commands, read from the words after the command name. Each parse throws
// std::invalid_argument with what is wrong; the runner names the line.
namespace sdk::sim {

// ads NETWORK FORMAT OUTCOME [xN|always]
struct QueueOutcomes {
    Network network;
    Format format;
    Outcome outcome;
    int times = 1;  // Simulator::kAlways for "always"

    static QueueOutcomes parse(const std::vector<std::string>& args);
    void apply(Simulator& sim) const;
};

// expect-ad NETWORK FORMAT shown|hidden
struct ExpectAd {
    Network network;
    Format format;
    bool shown = true;

    static ExpectAd parse(const std::vector<std::string>& args);
    // Empty when it holds, else "expected admob banner shown, found hidden".
    std::optional<std::string> check(const Simulator& sim) const;
};

// expect-request NETWORK FORMAT OPTION, OPTION one of child-directed, max-rating=RATING,
// non-personalised, personalised (not non-personalised), restricted-processing, untagged (none
// of them) or none (no load at all)
struct ExpectRequest {
    Network network;
    Format format;
    std::string option;

    static ExpectRequest parse(const std::vector<std::string>& args);
    // Empty when the latest request of that network and format carried the option, else
    // "expected admob banner request child-directed, found untagged" (or "found no request").
    std::optional<std::string> check(const Simulator& sim) const;
};

// The options in the words of expect-request: "child-directed max-rating=G non-personalised",
// or "untagged".
std::string describe(const RequestOptions& options);

}  // namespace sdk::sim
