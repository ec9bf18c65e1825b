#pragma once

#include <string_view>

#include "engine/core/Math.h"

namespace engine::gl {

// What the window offers to code that paints over the game (the simulated ads): plain shapes and
// text in screen pixels, origin top left, drawn in call order above everything else.
class Painter {
  public:
    virtual ~Painter() = default;

    virtual float width() const = 0;
    virtual float height() const = 0;
    virtual void fillRect(const Rect& rect, Color color) = 0;
    // One line or more, centred in the rect, `size` pixels high.
    virtual void text(const Rect& rect, std::string_view text, Color color, int size) = 0;
};

}  // namespace engine::gl
