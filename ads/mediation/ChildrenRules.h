#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ads/mediation/AdapterContract.h"

namespace engine {
class Engine;
}

namespace ads {

// What the kit does differently when the app is for children, written once: the adapters, the
// mediation, the lookups, the parental gate, app-open and the audit (app/Audit.cpp) ask it here
// and never test the audience themselves.
namespace children_rules {

struct NetworkRule {
    Network network;
    std::string_view name;    // as findings and the ad report name it
    std::string_view prefix;  // how its component types and identifier fields start
    bool servesChildren;
    std::string_view refusal;  // the audit's finding for its components, when it does not
};

inline constexpr NetworkRule kNetworks[] = {
    {Network::AdMob, "AdMob", "Admob", true, ""},
    {Network::AppLovin, "AppLovin", "AppLovin", false,
     "AppLovin does not serve children: build without it (cmake --preset no-applovin) or take it "
     "out of the scene"},
    {Network::Orvia, "Orvia", "Orvia", true, ""},
};

// Component types a scene for children may not carry, and why.
struct RefusedType {
    std::string_view type;
    std::string_view why;
};

inline constexpr RefusedType kRefusedTypes[] = {
    {"AppOpenAddScript", "app-open ads are not for children: take it out of the scene"},
    {"NativeAddCross", "a cross-promotion link leaves the app: take the panel out of the scene"},
};

// The content rating every request is held to with children.
inline constexpr std::string_view kMaxContentRating = "G";

// A network that reloads at once after a failure stops doing so at this many failures in a row,
// and from then on backs off (ads/mediation/RetryBackOff.h).
inline constexpr int kQuickRetries = 5;

// Interstitial pacing with children, app-wide, in seconds of the run: a floor that each
// placement's own pacing (AdCallScriptsInterstitialAll) may tighten and never loosen.
inline constexpr float kFirstInterstitialAfter = 60;
inline constexpr float kInterstitialEvery = 180;
inline constexpr float kInterstitialAfterRewarded = 60;

// The fraction of the screen's height every control keeps from every banner (accidental
// clicks); across, the same length in pixels. The audit holds the scenes to it for every
// audience.
inline constexpr double kBannerClearance = 0.08;

const NetworkRule& ruleOf(Network network);
// The finding for a component of registered type `type` in a scene for children, or nothing.
std::optional<std::string_view> refusalOf(std::string_view type);

}  // namespace children_rules

// Whether the network may serve the audience: every network with the general audience, with
// children only those the table lets serve them.
bool networkAllowed(const engine::Engine& engine, Network network);
// App-open ads, and an interstitial when the game pauses: none with children (an unexpected
// interruption).
bool appOpenAdsAllowed(const engine::Engine& engine);
bool pauseInterstitialAllowed(const engine::Engine& engine);
// Seconds to wait before reloading after `failuresInRow` failures of a network that reloads at
// once: 0 (at once) with the general audience and below kQuickRetries, then 2, 4, ... 64.
float quickReloadDelay(const engine::Engine& engine, int failuresInRow);
// Whether every way out of the app (a link, a store page, an ad's click) goes through the
// parental gate first: with children.
bool gateBeforeLeaving(const engine::Engine& engine);
// Whether requests carry the children's tags: with children.
bool tagsRequests(const engine::Engine& engine);

// The request options every load carries for the audience, in the stand-in's own type: with
// children child-directed, rated kMaxContentRating at most and not personalised; none otherwise.
template <class Options>
Options requestOptions(const engine::Engine& engine) {
    if (!tagsRequests(engine)) return {};
    return {.childDirected = true,
            .maxContentRating = std::string(children_rules::kMaxContentRating),
            .nonPersonalised = true};
}

}  // namespace ads
