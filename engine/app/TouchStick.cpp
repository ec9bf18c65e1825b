/*
 * Turns a finger's place on a base circle at the window's lower left into two steering axes;
 * layout() must set the circle before the other methods measure from it.
 */
#include "engine/app/TouchStick.h"

#include <cmath>

namespace engine {

void TouchStick::layout(float w, float h) {
    radius_ = 0.11f * h;
    cx_ = 0.04f * w + radius_;
    cy_ = 0.94f * h - radius_;
}

bool TouchStick::onBase(float x, float y) const {
    return std::hypot(x - cx_, y - cy_) <= radius_;
}

void TouchStick::take(long finger, float x, float y) {
    finger_ = finger;
    move(x, y);
}

void TouchStick::move(float x, float y) {
    float dx = (x - cx_) / radius_, dy = (y - cy_) / radius_;
    // Past the rim the direction stays and the length becomes 1: (3, 4) gives (0.6, 0.8).
    if (const float d = std::hypot(dx, dy); d > 1) dx /= d, dy /= d;
    axisX_ = dx;
    axisZ_ = -dy;
}

void TouchStick::letGo() {
    finger_.reset();
    axisX_ = axisZ_ = 0;
}

}  // namespace engine
