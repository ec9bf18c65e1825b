#pragma once

#include <string>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

// A simple shape drawn at its object's transform, with a colour or a texture, or a model: a
// template whose meshes are drawn where this object stands. Everything here is looks only;
// nothing in the game reads it.
class Mesh : public Component {
  public:
    static void describe(engine::TypeBuilder<Mesh>& t);
    enum class Shape { Box, Sphere, Cylinder, Plane, Cone, Torus, Capsule };
    // A procedural texture mixing `color` with `color2`: stripes around the shape, rings along
    // its height, or the sparkle of snow.
    enum class Pattern { None, Stripes, Rings, Snow };

    Shape shape = Shape::Box;
    Color color = Color::white();
    TexturePtr texture;
    // Drawn instead of the shape: the template's own mesh and its children's, placed by this
    // object's position and rotation (its scale is the model's own).
    ObjectRef model;
    Pattern pattern = Pattern::None;
    Color color2 = Color::white();
    float glow = 0;    // above 0: a light that shines by itself and twinkles
    float shadow = 0;  // the radius of a soft shadow on the ground below (0: none)
    // Written on the shape's front (facing -z) and back, fitted inside them.
    std::string label;
    Color labelColor = Color::black();

    // Kept in the engine's list of meshes to draw.
    void onActivate() override;
    void onDeactivate() override;
};

}  // namespace engine
