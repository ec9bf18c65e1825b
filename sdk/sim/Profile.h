#pragma once

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "sdk/sim/Network.h"
#include "sdk/sim/Viewer.h"

namespace sdk::sim {

// How one network serves one format. The full-screen fields (duration, skipAfter, viewer) do
// not apply to banners.
struct FormatProfile {
    double fillRate = 1;    // chance that a load fills
    double latencyMin = 0;  // seconds from a request to its answer, drawn evenly from the range
    double latencyMax = 0;
    std::string noFill;    // the network's error for a load that does not fill
    double duration = 3;   // seconds a full-screen ad plays
    double skipAfter = 1;  // seconds after which it offers a skip
    Viewer viewer;         // how the headless viewer treats it
    // Misbehaviour: chance that an event comes twice, and that a show delivers two of its
    // events swapped.
    double duplicate = 0;
    double outOfOrder = 0;

    bool operator==(const FormatProfile&) const = default;
};

struct NetworkProfile {
    double initLatency = 0;  // seconds from starting the SDK to its initialised call
    std::map<Format, FormatProfile> formats;

    bool operator==(const NetworkProfile&) const = default;
};

// The device's consent situation, as a consent service's server tells it: the EU, the EEA, the UK
// or Switzerland (consent before personalised ads), a US state with an opt-out law (personalised
// until the person opts out), or elsewhere (nothing to ask).
enum class Region { Other, Eea, UsState };
std::string_view name(Region region);  // "other", "eea", "us-state"
std::optional<Region> regionNamed(std::string_view name);

// A bad profile: one line naming the file and the field.
struct ProfileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Network profiles, read from JSON (format in docs/scenarios.md).
struct Profile {
    std::map<Network, NetworkProfile> networks;
    Region region = Region::Other;
    double regionLatency = 0.3;  // seconds from asking for the region to its answer

    // Equal to scenarios/profiles/default.json: every request fills after 0.3 s, full-screen
    // ads play 3 s, offer a skip after 1 s and are watched to the end.
    static Profile builtIn();
    // The manual mode for tests: the built-in profile with every latency 0, so answers come
    // at the next settle() and only the test moves time.
    static Profile manual();
    // Fields left out keep their built-in values. Both throw ProfileError.
    static Profile parse(const std::string& json, const std::string& source);
    static Profile load(const std::string& path);

    const FormatProfile& of(Network network, Format format) const;

    bool operator==(const Profile&) const = default;
};

}  // namespace sdk::sim
