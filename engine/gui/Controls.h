#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// A control a component draws in code, placed in fractions of the screen (origin top left).
struct DrawnControl {
    std::string name;
    Rect area;
    std::string field;  // the component's field that places it ("": none)
};

// A control's place as a scene field gives it: [x, y, width, height] in fractions of the screen.
using ControlPlace = std::vector<float>;
inline Rect placeOf(const ControlPlace& p) {
    return p.size() == 4 ? Rect{p[0], p[1], p[2], p[3]} : Rect{};
}
// Why a place does not fit (four numbers, a rect with room, on the screen), or nothing.
inline std::optional<std::string> placeError(const std::string& field, const ControlPlace& p) {
    const Rect r = placeOf(p);
    if (p.size() != 4 || r.width <= 0 || r.height <= 0 || r.x < 0 || r.y < 0 || r.x + r.width > 1 ||
        r.y + r.height > 1)
        return field +
               " expects [x, y, width, height], fractions of the screen with the rect on it";
    return std::nullopt;
}

// Implemented by components that draw GUI controls in code, so that tools can check where
// those controls sit without running the game. The component draws from the same list.
class DrawsControls {
  public:
    virtual ~DrawsControls() = default;
    // Every control it may draw, wherever it is on screen.
    virtual std::vector<DrawnControl> drawnControls() const = 0;
};

// A rect in fractions of the screen, in pixels.
inline Rect onScreen(const Rect& fractions, float screenWidth, float screenHeight) {
    return {fractions.x * screenWidth, fractions.y * screenHeight, fractions.width * screenWidth,
            fractions.height * screenHeight};
}

}  // namespace engine
