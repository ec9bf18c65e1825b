#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A box or sphere volume. A trigger collider is a zone: bodies entering and leaving it raise the
// zone hooks. Any collider can be tapped.
class Collider : public Component {
  public:
    static void describe(engine::TypeBuilder<Collider>& t);
    enum class Shape { Box, Sphere };

    Shape shape = Shape::Box;
    Vec3 center;          // local offset
    Vec3 size{1, 1, 1};   // box
    float radius = 0.5f;  // sphere
    bool trigger = false;

    void onActivate() override;
    void onDeactivate() override;

    // World-space bounds (boxes ignore rotation; sizes follow the world scale).
    Vec3 worldCenter() const;
    Vec3 worldHalfExtents() const;
    float worldRadius() const;
    // The world bounds at this moment, for tests against many others.
    struct Bounds {
        Shape shape = Shape::Box;
        Vec3 center, half;  // half: a sphere's radius on each axis
        float radius = 0;
        bool contains(Vec3 point) const;
        bool overlaps(const Bounds& other) const;
    };
    Bounds bounds() const;
    bool contains(Vec3 point) const { return bounds().contains(point); }
    bool overlaps(const Collider& other) const { return bounds().overlaps(other.bounds()); }
    // Distance along the ray to the first hit, or a negative value for a miss.
    float raycast(Vec3 origin, Vec3 direction) const;
};

}  // namespace engine
