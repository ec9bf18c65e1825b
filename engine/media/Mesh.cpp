/*
 * Lists the mesh's fields by name for the type registry.
 */
#include "engine/media/Mesh.h"

#include "engine/scene_io/Registry.h"

namespace engine {

void Mesh::describe(engine::TypeBuilder<Mesh>& t) {
    // Names stand in enumerator order, as an enum value is the index of its name: 2 reads as
    // Cylinder.
    t.field("shape", &Mesh::shape,
            {"Box", "Sphere", "Cylinder", "Plane", "Cone", "Torus", "Capsule"});
    t.field("color", &Mesh::color);
    t.field("texture", &Mesh::texture);
    t.field("model", &Mesh::model);
    t.field("pattern", &Mesh::pattern, {"None", "Stripes", "Rings", "Snow"});
    t.field("color2", &Mesh::color2);
    t.field("glow", &Mesh::glow);
    t.field("shadow", &Mesh::shadow);
    t.field("label", &Mesh::label);
    t.field("labelColor", &Mesh::labelColor);
}

}  // namespace engine
