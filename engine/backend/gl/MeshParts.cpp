/*
 * Walks a mesh and the object tree of its model depth first, handing the visitor each mesh before
 * the parts inside its model. walk() and walkObject() call each other, carrying the accumulated
 * place down.
 */
#include "engine/backend/gl/MeshParts.h"

namespace engine::gl {

namespace {

void walk(const Mesh& mesh, const Place& place, PartVisitor& visitor, int depth);

void walkObject(const Object& part, const Place& place, PartVisitor& visitor, int depth) {
    for (const auto& c : part.components())
        if (const auto* mesh = dynamic_cast<const Mesh*>(c.get()); mesh && mesh->enabled())
            walk(*mesh, place, visitor, depth);
    for (const Object* child : part.children()) {
        if (!child->switchedOn()) continue;
        // Unrotated, a child at x 3 under a parent at x 1 with scale 2 lands at x 7.
        walkObject(*child,
                   {place.position + place.rotation.rotate(child->localPosition() * place.scale),
                    place.rotation * child->localRotation(), place.scale * child->localScale()},
                   visitor, depth);
    }
}

void walk(const Mesh& mesh, const Place& place, PartVisitor& visitor, int depth) {
    visitor.part(mesh, place);
    if (!mesh.model) return;
    // Depth grows per nested model, not per child; at the limit a mesh is still visited but its
    // model is not opened.
    if (const Object* model = mesh.model.get(); model && depth < kModelDepth)
        walkObject(*model,
                   {place.position, place.rotation * model->localRotation(), model->localScale()},
                   visitor, depth + 1);
}

}  // namespace

void forEachPart(const Mesh& mesh, const Place& place, PartVisitor& visitor) {
    walk(mesh, place, visitor, 0);
}

}  // namespace engine::gl
