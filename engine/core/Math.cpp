/*
 * Builds rotations from Euler angles or a direction, reads the angles back, and blends colours.
 * Public angles are in degrees, the quaternion maths in radians.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <numbers>

namespace engine {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

Quat axisAngle(Vec3 axis, float radians) {
    const float s = std::sin(radians / 2);
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(radians / 2)};
}
}  // namespace

Quat Quat::fromEulerDegrees(Vec3 deg) {
    const Quat qx = axisAngle({1, 0, 0}, deg.x * kDegToRad);
    const Quat qy = axisAngle({0, 1, 0}, deg.y * kDegToRad);
    const Quat qz = axisAngle({0, 0, 1}, deg.z * kDegToRad);
    // The rightmost factor applies first: roll z, then pitch x, then yaw y. eulerDegrees() relies
    // on this order.
    return qy * qx * qz;
}

Vec3 Quat::eulerDegrees() const {
    // Inverse of fromEulerDegrees (y * x * z).
    const float sinX = std::clamp(2 * (w * x - y * z), -1.0f, 1.0f);
    // The clamp keeps rounding from giving asin a value past 1, hence NaN. Pitch stays within -90
    // to 90, so (100, 0, 0) reads back as about (80, 180, 180).
    const float ex = std::asin(sinX);
    const float ey = std::atan2(2 * (w * y + x * z), 1 - 2 * (x * x + y * y));
    const float ez = std::atan2(2 * (w * z + x * y), 1 - 2 * (x * x + z * z));
    return {ex / kDegToRad, ey / kDegToRad, ez / kDegToRad};
}

Quat Quat::facing(Vec3 dir) {
    const Vec3 f = dir.normalized();
    if (f.length() == 0) return identity();
    const float yaw = std::atan2(f.x, f.z);
    // Negated because a positive turn about x tips +z downwards: straight up gives -90 degrees.
    const float pitch = -std::asin(std::clamp(f.y, -1.0f, 1.0f));
    return axisAngle({0, 1, 0}, yaw) * axisAngle({1, 0, 0}, pitch);
}

Color Color::lerp(Color from, Color to, float t) {
    // No extrapolation: t = 1.5 yields the end colour.
    t = std::clamp(t, 0.0f, 1.0f);
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
            from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
}

}  // namespace engine
