#pragma once

#include <array>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/media/Mesh.h"

namespace engine::gl {

inline constexpr int kModelDepth = 8;  // models inside models, at most; a model naming itself stops

// Where a mesh stands: the world position, rotation and scale of its object or model part.
struct Place {
    Vec3 position;
    Quat rotation;
    Vec3 scale{1, 1, 1};
};

inline Place placeOf(const Object& o) {
    return {o.worldPosition(), o.worldRotation(), o.worldScale()};
}

// Is shown a mesh and, through its model, every enabled mesh on the model's switched-on parts,
// each where it stands (a model's own scale is the model's).
class PartVisitor {
  public:
    virtual void part(const Mesh& mesh, const Place& place) = 0;

  protected:
    ~PartVisitor() = default;
};
void forEachPart(const Mesh& mesh, const Place& place, PartVisitor& visitor);

// The same with a function of the mesh and its place (the walk itself is made once).
template <class F>
void forEachPart(const Mesh& mesh, const Place& place, F visit) {
    struct Calls final : PartVisitor {
        F& visit;
        explicit Calls(F& f) : visit(f) {}
        void part(const Mesh& m, const Place& p) override { visit(m, p); }
    } calls(visit);
    forEachPart(mesh, place, static_cast<PartVisitor&>(calls));
}

// The view's six sides, facing in: what lies wholly outside one of them is not drawn.
struct ViewPlanes {
    std::array<std::array<float, 4>, 6> planes{};

    bool seen(Vec3 centre, float radius) const {
        for (const auto& p : planes)
            if (p[0] * centre.x + p[1] * centre.y + p[2] * centre.z + p[3] < -radius) return false;
        return true;
    }
};

// Stable per place, so a light keeps its own rhythm as it moves: a share of a turn.
inline float twinklePhase(Vec3 p) {
    const float h = std::sin(p.x * 12.9898f + p.y * 78.233f + p.z * 37.719f) * 43758.5453f;
    return h - std::floor(h);
}

// How far a shape of the given reach at its centre extends once placed.
inline float reachOf(float shapeRadius, const Place& place) {
    return shapeRadius *
           std::max({std::abs(place.scale.x), std::abs(place.scale.y), std::abs(place.scale.z)});
}

}  // namespace engine::gl
