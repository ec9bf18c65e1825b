#include "sdk/sim/Network.h"

#include "sdk/admob/AdError.h"
#include "sdk/applovin/ErrorCode.h"
#include "sdk/orvia/Errors.h"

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

bool isLoadError(Network network, std::string_view error) {
    switch (network) {
        case Network::AdMob: {
            const auto code = admob::errorCodeNamed(error);
            return code && !admob::isShowError(*code);
        }
        case Network::AppLovin: {
            const auto code = applovin::errorCodeNamed(error);
            return code && !applovin::isDisplayError(*code);
        }
        case Network::Orvia:
            return orvia::loadErrorNamed(error).has_value();
    }
    return false;
}

bool isShowError(Network network, Format format, std::string_view error) {
    if (format == Format::Banner) return false;
    switch (network) {
        case Network::AdMob: {
            const auto code = admob::errorCodeNamed(error);
            return format != Format::Interstitial && code && admob::isShowError(*code);
        }
        case Network::AppLovin: {
            const auto code = applovin::errorCodeNamed(error);
            return code && applovin::isDisplayError(*code);
        }
        case Network::Orvia:
            return orvia::showErrorNamed(error).has_value();
    }
    return false;
}

std::string_view noConnectionError(Network network) {
    switch (network) {
        case Network::AdMob:
            return admob::name(admob::ErrorCode::NoConnection);
        case Network::AppLovin:
            return "NoNetwork";
        // A load that cannot reach the service runs out of time: Orvia's loads have no
        // connection error of their own.
        case Network::Orvia:
            return orvia::name(orvia::LoadError::TIMEOUT);
    }
    return {};
}

std::string_view alreadyShowingError(Network network) {
    switch (network) {
        case Network::AdMob:
            return admob::name(admob::ErrorCode::AlreadyShowing);
        case Network::AppLovin:
            return "FullscreenAdAlreadyShowing";
        case Network::Orvia:
            return orvia::name(orvia::ShowError::ALREADY_SHOWING);
    }
    return {};
}

std::string_view noFillError(Network network) {
    switch (network) {
        case Network::AdMob:
            return admob::name(admob::ErrorCode::NoFill);
        case Network::AppLovin:
            return "NoFill";
        case Network::Orvia:
            return orvia::name(orvia::LoadError::NO_FILL);
    }
    return {};
}

}  // namespace sdk::sim
