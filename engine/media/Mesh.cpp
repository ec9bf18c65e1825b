#include "engine/media/Mesh.h"

#include "engine/scene_io/Registry.h"

namespace engine {

XP_COMPONENT(Mesh, t) {
    t.field("shape", &Mesh::shape, {"Box", "Sphere", "Cylinder", "Plane"});
    t.field("color", &Mesh::color);
    t.field("texture", &Mesh::texture);
}

}  // namespace engine
