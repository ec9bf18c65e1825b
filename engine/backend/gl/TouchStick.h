#pragma once

#include <optional>

#include "engine/backend/gl/Canvas2d.h"

namespace engine::gl {

// The on-screen stick for touch screens, at the bottom left. A finger that lands on its base
// steers like the arrow keys until it lifts; the stick shows once the screen has been touched.
class TouchStick {
  public:
    // Positions in pixels of a screen of the given size. Each returns whether the finger is
    // (or was) the stick's, so that it is not also a tap.
    bool press(long finger, float x, float y, float screenWidth, float screenHeight);
    bool move(long finger, float x, float y);
    bool release(long finger);

    float axisX() const { return axisX_; }
    float axisZ() const { return axisZ_; }  // forward is up the screen
    void draw(Canvas2d& canvas);

  private:
    void layout(float screenWidth, float screenHeight);

    bool seen_ = false;
    std::optional<long> finger_;
    float cx_ = 0, cy_ = 0, radius_ = 1;
    float axisX_ = 0, axisZ_ = 0;
};

}  // namespace engine::gl
