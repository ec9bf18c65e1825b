#pragma once

#include "engine/core/Assets.h"
#include "engine/core/Component.h"

namespace engine {

// A simple shape drawn at its object's transform, with a colour or a texture.
class Mesh : public Component {
  public:
    enum class Shape { Box, Sphere, Cylinder, Plane };

    Shape shape = Shape::Box;
    Color color = Color::white();
    TexturePtr texture;
};

}  // namespace engine
