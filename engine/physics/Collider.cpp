/*
 * Turns a local box or sphere into world-space volumes and answers point, overlap and ray tests on
 * them. The world getters read the object's transform on each call, and bounds() gathers their
 * results into a snapshot that contains and overlaps then use without touching the object again.
 * The raycast works from the live transform instead. Volumes count their surface as inside.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/scene_io/Registry.h"

namespace engine {

void Collider::describe(engine::TypeBuilder<Collider>& t) {
    t.field("shape", &Collider::shape, {"Box", "Sphere"}, "box or sphere");
    t.field("center", &Collider::center, "offset from its object, locally");
    t.field("size", &Collider::size, "a box's size");
    t.field("radius", &Collider::radius, "a sphere's radius");
    t.field("trigger", &Collider::trigger,
            "a zone bodies walk through (enter and exit hooks), not a solid");
}

Vec3 Collider::worldCenter() const {
    const Object& o = object();
    // The offset is scaled, then rotated, then moved, so it stays at the same spot of the object
    // however that is turned.
    return o.worldPosition() + o.worldRotation().rotate(center * o.worldScale());
}

Vec3 Collider::worldHalfExtents() const {
    const Vec3 s = object().worldScale();
    if (shape == Shape::Sphere) {
        const float r = worldRadius();
        return {r, r, r};
    }
    // A mirrored object has a negative scale; without abs its half sizes would be negative and no
    // point could be inside.
    return {std::abs(size.x * s.x) / 2, std::abs(size.y * s.y) / 2, std::abs(size.z * s.z) / 2};
}

float Collider::worldRadius() const {
    const Vec3 s = object().worldScale();
    // A sphere stays a sphere under uneven scale by following the largest axis: radius 0.5 at
    // scale (1, 3, 2) gives 1.5.
    return radius * std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
}

Collider::Bounds Collider::bounds() const {
    return {shape, worldCenter(), worldHalfExtents(), worldRadius()};
}

bool Collider::Bounds::contains(Vec3 p) const {
    if (shape == Shape::Sphere) return distance(p, center) <= radius;
    return std::abs(p.x - center.x) <= half.x && std::abs(p.y - center.y) <= half.y &&
           std::abs(p.z - center.z) <= half.z;
}

bool Collider::Bounds::overlaps(const Bounds& other) const {
    const Vec3 a = center, b = other.center;
    if (shape == Shape::Sphere && other.shape == Shape::Sphere)
        return distance(a, b) <= radius + other.radius;
    if (shape == Shape::Sphere || other.shape == Shape::Sphere) {
        const Bounds& sphere = shape == Shape::Sphere ? *this : other;
        const Bounds& box = shape == Shape::Sphere ? other : *this;
        // Clamping the sphere's center to the box gives the box's nearest point; a center inside
        // is its own nearest point, at distance 0.
        const Vec3 c = box.center, h = box.half, s = sphere.center;
        const Vec3 nearest{std::clamp(s.x, c.x - h.x, c.x + h.x),
                           std::clamp(s.y, c.y - h.y, c.y + h.y),
                           std::clamp(s.z, c.z - h.z, c.z + h.z)};
        return distance(nearest, s) <= sphere.radius;
    }
    const Vec3 ha = half, hb = other.half;
    // Boxes meet only if they meet on all three axes: with halves of 0.5, centers 1 apart on x
    // still touch.
    return std::abs(a.x - b.x) <= ha.x + hb.x && std::abs(a.y - b.y) <= ha.y + hb.y &&
           std::abs(a.z - b.z) <= ha.z + hb.z;
}

float Collider::raycast(Vec3 origin, Vec3 dir) const {
    const Vec3 c = worldCenter();
    if (shape == Shape::Sphere) {
        const Vec3 oc = origin - c;
        // The quadratic leaves out dot(dir, dir), so dir must have length 1. From z = -5 along +z
        // to a sphere of radius 1 at the origin: b = -5, cc = 24, disc = 1, t = 4.
        const float b = dot(oc, dir), cc = dot(oc, oc) - worldRadius() * worldRadius();
        const float disc = b * b - cc;
        if (disc < 0) return -1;
        const float t = -b - std::sqrt(disc);
        // A near hit behind the origin with the far one ahead means the ray starts inside, which
        // counts as a hit at 0.
        return t >= 0 ? t : (-b + std::sqrt(disc) >= 0 ? 0 : -1);
    }
    const Vec3 h = worldHalfExtents();
    // The ray is cut down to the part inside each axis's pair of planes. Starting tmin at 0 makes
    // a box behind the origin a miss and an origin inside a hit at 0.
    float tmin = 0, tmax = std::numeric_limits<float>::max();
    const float o[3] = {origin.x, origin.y, origin.z}, d[3] = {dir.x, dir.y, dir.z};
    const float lo[3] = {c.x - h.x, c.y - h.y, c.z - h.z},
                hi[3] = {c.x + h.x, c.y + h.y, c.z + h.z};
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to these planes never crosses them, and dividing by d would blow up; it
        // only has to start between them.
        if (std::abs(d[i]) < 1e-12f) {
            if (o[i] < lo[i] || o[i] > hi[i]) return -1;
            continue;
        }
        float t1 = (lo[i] - o[i]) / d[i], t2 = (hi[i] - o[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return -1;
    }
    return tmin;
}

void Collider::onActivate() {
    engine().colliders().add(this);
}
void Collider::onDeactivate() {
    engine().colliders().remove(this);
}

}  // namespace engine
