#pragma once

#include <optional>
#include <string>
#include <vector>

#include "sdk/sim/Network.h"

namespace sdk::sim {

// What the simulated ads put on screen, in fractions of the screen (origin top left). A
// backend draws it; the headless runner reads it for expect-ad.

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;

    bool contains(float fx, float fy) const;
    bool operator==(const Rect&) const = default;
};

enum class Anchor {
    TopLeft,
    Top,
    TopRight,
    CenterLeft,
    Center,
    CenterRight,
    BottomLeft,
    Bottom,
    BottomRight
};

// A banner of the given size in screen fractions, placed at the anchor.
Rect bannerRect(Anchor anchor, float width, float height);
// The controls a full-screen ad offers: skip (bottom right) and close (top right).
Rect skipControl();
Rect closeControl();

struct BannerView {
    Network network;
    Anchor anchor;
    Rect rect;
    std::string unit;  // ad unit or placement
    bool testMode = false;
};

struct FullScreenView {
    Network network;
    Format format;
    double secondsShown = 0;
    bool skipOffered = false;   // from skipAfter until the ad has played
    bool closeOffered = false;  // once the ad has played
};

struct OverlayView {
    std::vector<BannerView> banners;  // drawn in this order, the last on top
    std::optional<FullScreenView> fullScreen;
    bool debugger = false;  // AppLovin's mediation debugger, over everything until closed

    // Whether that network's banner, or its full-screen ad of that format, is on screen.
    bool shows(Network network, Format format) const;
};

}  // namespace sdk::sim
