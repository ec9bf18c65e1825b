#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// A control a component draws in code, placed in fractions of the screen (origin top left).
struct DrawnControl {
    std::string name;
    Rect area;
};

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
