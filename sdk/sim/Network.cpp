/*
 * Converts networks and formats to text and back, and keeps each network's error names for the
 * rest of the simulator. Lookups by text compare against name(), so both directions agree. Until
 * setErrorNames fills a network's entry, its checks answer false and its error names are empty.
 */
#include "sdk/sim/Network.h"

#include <iterator>
#include <utility>

namespace sdk::sim {

std::string_view name(Network network) {
    switch (network) {
        case Network::AdMob:
            return "admob";
        case Network::AppLovin:
            return "applovin";
        case Network::Orvia:
            return "orvia";
    }
    // Reached only by a value outside the enumeration.
    return "?";
}

std::string_view name(Format format) {
    switch (format) {
        case Format::Banner:
            return "banner";
        case Format::Interstitial:
            return "interstitial";
        case Format::Rewarded:
            return "rewarded";
        case Format::AppOpen:
            return "appopen";
    }
    return "?";
}

std::optional<Network> networkNamed(std::string_view text) {
    for (Network n : kNetworks)
        if (name(n) == text) return n;
    return std::nullopt;
}

std::optional<Format> formatNamed(std::string_view text) {
    for (Format f : kFormats)
        if (name(f) == text) return f;
    return std::nullopt;
}

bool offers(Network network, Format format) {
    return format != Format::AppOpen || network == Network::AdMob;
}

bool isFullScreen(Format format) {
    return format != Format::Banner;
}

namespace {

ErrorNames& errorNames(Network network) {
    // Indexed by the enumerator's value, so kNetworks must list every network and the enumerators
    // must count up from 0. The table is built on first use.
    static ErrorNames names[std::size(kNetworks)];
    return names[static_cast<std::size_t>(network)];
}

}  // namespace

void setErrorNames(Network network, ErrorNames names) {
    errorNames(network) = std::move(names);
}

bool isLoadError(Network network, std::string_view error) {
    const ErrorNames& n = errorNames(network);
    // The function is tested first because calling an empty std::function throws.
    return n.isLoadError && n.isLoadError(error);
}

bool isShowError(Network network, Format format, std::string_view error) {
    const ErrorNames& n = errorNames(network);
    return format != Format::Banner && n.isShowError && n.isShowError(format, error);
}

std::string_view noConnectionError(Network network) {
    // The view points into the stored string, so replacing this network's names invalidates it.
    return errorNames(network).noConnection;
}

std::string_view alreadyShowingError(Network network) {
    return errorNames(network).alreadyShowing;
}

std::string_view noFillError(Network network) {
    return errorNames(network).noFill;
}

}  // namespace sdk::sim
