#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace sdk::sim {

// What the simulator knows of the three networks: their formats and their error names.
enum class Network { AdMob, AppLovin, Orvia };
enum class Format { Banner, Interstitial, Rewarded, AppOpen };

// A queued outcome applies to the next load, or (a show error) to the next show.
enum class Side { Load, Show };

inline constexpr Network kNetworks[] = {Network::AdMob, Network::AppLovin, Network::Orvia};
inline constexpr Format kFormats[] = {Format::Banner, Format::Interstitial, Format::Rewarded,
                                      Format::AppOpen};

std::string_view name(Network network);  // "admob", "applovin", "orvia"
std::string_view name(Format format);    // "banner", "interstitial", "rewarded", "appopen"
std::optional<Network> networkNamed(std::string_view name);
std::optional<Format> formatNamed(std::string_view name);

bool offers(Network network, Format format);  // app-open ads are AdMob's only
bool isFullScreen(Format format);

// A network's error names, told to the simulator by that network's stand-in (see
// sdk/registerStandIns.h) before profiles are read or a simulator is made.
struct ErrorNames {
    std::function<bool(std::string_view error)> isLoadError;
    std::function<bool(Format format, std::string_view error)> isShowError;  // never banners
    std::string noConnection, alreadyShowing, noFill;
};
void setErrorNames(Network network, ErrorNames names);

// Error names as each SDK reports them; none for a network whose stand-in told none. Banners
// have no show failure.
bool isLoadError(Network network, std::string_view error);
bool isShowError(Network network, Format format, std::string_view error);

std::string_view noConnectionError(Network network);  // a load made while offline
std::string_view alreadyShowingError(Network network);
std::string_view noFillError(Network network);

}  // namespace sdk::sim
