#pragma once

#include <functional>
#include <memory>
#include <string>

#include "sdk/admob/AdError.h"
#include "sdk/admob/Request.h"
#include "sdk/sim/Overlay.h"

namespace engine {
class Engine;
}

namespace sdk::admob {

enum class BannerPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
enum class BannerSize { Smart, Standard, Large, MediumRectangle };  // Smart: full width

// Where a banner of that size and position sits on screen, in fractions of the screen.
sim::Rect bannerArea(BannerSize size, BannerPosition position);

// A banner ad. Once loaded it is on screen unless hidden. Handlers run on the SDK's thread;
// setting one replaces the earlier one.
class Banner {
  public:
    Banner(engine::Engine& app, std::string unitId, BannerSize size, BannerPosition position);
    ~Banner();  // destroys it
    Banner(const Banner&) = delete;
    Banner& operator=(const Banner&) = delete;

    void onLoaded(std::function<void()> handler);
    void onFailedToLoad(std::function<void(const AdError&)> handler);
    void onOpening(std::function<void()> handler);  // the user opened the ad
    void onClosed(std::function<void()> handler);   // the user came back from it

    void load(const Request& request);
    // Loads itself again every `seconds` after each answer to a load, as the SDK does for a
    // unit set to refresh; 0 (the default) never. Each load answers through the same handlers.
    void setRefreshInterval(float seconds);
    void show();
    void hide();
    // Takes it off screen for good; once this returns no handler of it is called again.
    void destroy();

  private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace sdk::admob
