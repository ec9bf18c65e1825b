/*
 * Describes a drawable shape's fields to the registry and keeps the mesh in the engine's draw list
 * while it is active.
 */
#include "engine/media/Mesh.h"

#include "engine/core/Engine.h"
#include "engine/scene_io/Registry.h"

namespace engine {

void Mesh::describe(engine::TypeBuilder<Mesh>& t) {
    // These names stand in the same order as the Shape enumerators, as the pattern names below do
    // for Pattern; a new enumerator needs its name here too.
    t.field("shape", &Mesh::shape,
            {"Box", "Sphere", "Cylinder", "Plane", "Cone", "Torus", "Capsule"}, "the shape drawn");
    t.field("color", &Mesh::color, "its colour");
    t.field("texture", &Mesh::texture, "drawn on it in place of the colour");
    t.field("model", &Mesh::model, "a template whose meshes are drawn here instead");
    t.field("pattern", &Mesh::pattern, {"None", "Stripes", "Rings", "Snow"},
            "a pattern mixing color with color2");
    t.field("color2", &Mesh::color2, "the pattern's second colour");
    t.field("glow", &Mesh::glow, "above 0: shines by itself and twinkles");
    t.field("shadow", &Mesh::shadow, "radius of a soft shadow below it (0: none)");
    t.field("label", &Mesh::label, "a text written on it");
    t.field("labelColor", &Mesh::labelColor, "the label's colour");
}

// The list is given this object's own pointer, so each add needs the matching remove on
// deactivation.
void Mesh::onActivate() {
    engine().meshes().add(this);
}
void Mesh::onDeactivate() {
    engine().meshes().remove(this);
}

}  // namespace engine
