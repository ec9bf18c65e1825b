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

// Calls visit(mesh, place, depth) for the mesh and, through its model, for every enabled mesh on
// the model's switched-on parts, each where it stands (a model's own scale is the model's).
template <class Visit>
void forEachPart(const Mesh& mesh, const Place& place, Visit&& visit, int depth = 0);

template <class Visit>
void forEachPartOf(const Object& part, const Place& place, Visit&& visit, int depth) {
    for (const auto& c : part.components())
        if (const auto* mesh = dynamic_cast<const Mesh*>(c.get()); mesh && mesh->enabled())
            forEachPart(*mesh, place, visit, depth);
    for (const Object* child : part.children()) {
        if (!child->switchedOn()) continue;
        forEachPartOf(*child,
                      {place.position + place.rotation.rotate(child->localPosition() * place.scale),
                       place.rotation * child->localRotation(), place.scale * child->localScale()},
                      visit, depth);
    }
}

template <class Visit>
void forEachPart(const Mesh& mesh, const Place& place, Visit&& visit, int depth) {
    visit(mesh, place);
    if (!mesh.model) return;
    if (const Object* model = mesh.model.get(); model && depth < kModelDepth)
        forEachPartOf(
            *model, {place.position, place.rotation * model->localRotation(), model->localScale()},
            visit, depth + 1);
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
