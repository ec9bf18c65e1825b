#pragma once

#include <functional>
#include <string>

#include "sdk/applovin/AppLovin.h"
#include "sdk/applovin/ErrorCode.h"
#include "sdk/sim/Overlay.h"

namespace sdk::applovin {

enum class BannerPosition {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    Centered = 3,
    CenterLeft = 4,
    CenterRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8,
};

// Banner events, for every banner; the first argument is its ad unit. Empty ones are skipped.
struct BannerHandlers {
    std::function<void(const std::string&, const AdInfo&)> onLoaded;
    std::function<void(const std::string&, const ErrorInfo&)> onLoadFailed;
    std::function<void(const std::string&, const AdInfo&)> onClicked;
    std::function<void(const std::string&, const AdInfo&)>
        onRevenuePaid;  // each time it comes on screen
};

Registration addBannerHandlers(engine::Engine& app, BannerHandlers handlers);
// Where a banner at that position sits on screen, in fractions of the screen.
sim::Rect bannerArea(BannerPosition position);
// Creates and loads the banner of that ad unit; it stays out of sight until shown.
void createBanner(engine::Engine& app, const std::string& adUnitId, BannerPosition position);
// The banner of the unit loads again every `seconds` after each answer (0, the default: never),
// from the next load on.
void setBannerRefresh(engine::Engine& app, const std::string& adUnitId, float seconds);
void showBanner(engine::Engine& app, const std::string& adUnitId);
void hideBanner(engine::Engine& app, const std::string& adUnitId);  // kept for a later show

}  // namespace sdk::applovin
