/*
 * Turns one finger's position into two axes from -1 to 1: press() claims a finger inside the base,
 * move() follows that finger alone and release() centres the stick.
 */
#include "engine/backend/gl/TouchStick.h"

#include <cmath>

namespace engine::gl {

void TouchStick::layout(float w, float h) {
    // On a 2000 x 1000 screen: radius 110, centre at (190, 830).
    radius_ = 0.11f * h;
    cx_ = 0.04f * w + radius_;
    cy_ = 0.94f * h - radius_;
}

bool TouchStick::press(long finger, float x, float y, float w, float h) {
    seen_ = true;
    layout(w, h);
    if (finger_ || std::hypot(x - cx_, y - cy_) > radius_) return false;
    finger_ = finger;
    return move(finger, x, y);
}

bool TouchStick::move(long finger, float x, float y) {
    if (finger_ != finger) return false;
    float dx = (x - cx_) / radius_, dy = (y - cy_) / radius_;
    // Past the rim the direction stays and the length becomes 1: (3, 4) gives (0.6, 0.8).
    if (const float d = std::hypot(dx, dy); d > 1) dx /= d, dy /= d;
    axisX_ = dx;
    // Screen y grows downwards, hence the minus.
    axisZ_ = -dy;
    return true;
}

bool TouchStick::release(long finger) {
    if (finger_ != finger) return false;
    finger_.reset();
    axisX_ = axisZ_ = 0;
    return true;
}

void TouchStick::draw(Canvas2d& canvas) {
    if (!seen_) return;
    layout(canvas.width(), canvas.height());
    canvas.circle(cx_, cy_, radius_, {1, 1, 1, 0.18f});
    canvas.circle(cx_ + axisX_ * radius_ * 0.6f, cy_ - axisZ_ * radius_ * 0.6f, radius_ * 0.4f,
                  {1, 1, 1, 0.45f});
}

}  // namespace engine::gl
