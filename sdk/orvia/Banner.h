#pragma once

#include <functional>
#include <string>

#include "sdk/orvia/Listener.h"
#include "sdk/sim/Overlay.h"

namespace engine {
class Engine;
}

namespace sdk::orvia {

enum class BannerPosition {
    TOP_LEFT = 0,
    TOP_CENTER = 1,
    TOP_RIGHT = 2,
    BOTTOM_LEFT = 3,
    BOTTOM_CENTER = 4,
    BOTTOM_RIGHT = 5,
    CENTER = 6,
};

// Banner callbacks run on the main thread, and only while `owner` (given with them) lives.
struct BannerLoadOptions {
    std::function<void()> loaded;
    std::function<void(const std::string& message)> error;
    // Seconds after each answer when the SDK loads the banner again (0: never), until the next
    // loadBanner.
    float refresh = 0;
};

struct BannerShowOptions {
    std::function<void()> clicked;
    std::function<void()> hidden;
    std::function<void()> shown;
};

// Where a banner at that position sits on screen, in fractions of the screen.
sim::Rect bannerArea(BannerPosition position);

// One banner at a time. The position applies to the banner loaded next.
void setBannerPosition(engine::Engine& app, BannerPosition position);
void loadBanner(engine::Engine& app, const std::string& placementId, BannerLoadOptions options,
                const Listener& owner);
// Shows the loaded banner; the options replace those of an earlier show.
void showBanner(engine::Engine& app, const std::string& placementId, BannerShowOptions options,
                const Listener& owner);
// Takes it off screen; with destroy false it stays loaded for a later show.
void hideBanner(engine::Engine& app, bool destroy);

}  // namespace sdk::orvia
