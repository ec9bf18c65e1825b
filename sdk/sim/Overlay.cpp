/*
 * Computes where simulated ads and their controls sit, in screen fractions, and answers what is on
 * screen.
 */
#include "sdk/sim/Overlay.h"

namespace sdk::sim {

bool Rect::contains(float fx, float fy) const {
    // All four edges count as inside.
    return fx >= x && fx <= x + w && fy >= y && fy <= y + h;
}

Rect bannerRect(Anchor anchor, float width, float height) {
    // Anchors are numbered row by row: Bottom is 7, so column 1 and row 2. With width 0.8 and
    // height 0.1 that gives x 0.1 and y 0.9.
    const int column = static_cast<int>(anchor) % 3;
    const int row = static_cast<int>(anchor) / 3;
    const float x = column == 0 ? 0 : column == 1 ? (1 - width) / 2 : 1 - width;
    const float y = row == 0 ? 0 : row == 1 ? (1 - height) / 2 : 1 - height;
    return Rect{x, y, width, height};
}

Rect skipControl() {
    return Rect{0.78f, 0.88f, 0.2f, 0.1f};
}
Rect closeControl() {
    return Rect{0.9f, 0.02f, 0.08f, 0.08f};
}

bool OverlayView::shows(Network network, Format format) const {
    if (format == Format::Banner) {
        for (const auto& b : banners)
            if (b.network == network) return true;
        return false;
    }
    return fullScreen && fullScreen->network == network && fullScreen->format == format;
}

}  // namespace sdk::sim
