/*
 * Places the stick's base and turns a finger's position into axes; layout must have set the center
 * and radius before onBase, take or move means anything.
 */
#include "engine/platform/TouchStick.h"

#include <cmath>

namespace engine {

Rect TouchStick::baseArea(float w, float h) {
    const float diameter = 0.22f * h;
    return {0.04f * w, kFoot * h - diameter, diameter, diameter};
}

void TouchStick::layout(float w, float h) {
    const Rect base = baseArea(w, h);
    radius_ = base.width / 2;
    cx_ = base.x + radius_;
    cy_ = base.y + radius_;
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
    // Past the rim only the direction counts: two radii to the right gives 1, not 2.
    if (const float d = std::hypot(dx, dy); d > 1) dx /= d, dy /= d;
    axisX_ = dx;
    // Screen y grows downward, forward is up.
    axisZ_ = -dy;
}

void TouchStick::letGo() {
    finger_.reset();
    axisX_ = axisZ_ = 0;
}

}  // namespace engine
