#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/backend/gl/Gl.h"
#include "engine/backend/gl/ImageTextures.h"

namespace engine {
class Engine;
}

namespace engine::gl {

// The park in 3D: every enabled mesh of an active object, seen from the current camera, lit by
// one light from above plus an even ambient light.
class WorldView {
  public:
    WorldView(const Gl& gl, ImageTextures& images) : gl_(gl), images_(images) {}
    ~WorldView();
    WorldView(const WorldView&) = delete;
    WorldView& operator=(const WorldView&) = delete;

    std::optional<std::string> init();
    // Clears to the camera's background (dark without a camera, and then draws nothing else).
    void draw(Engine& engine, int viewportWidth, int viewportHeight);

  private:
    const Gl& gl_;
    ImageTextures& images_;
    GLuint program_ = 0;
    GLint mvp_ = -1, normal_ = -1, color_ = -1, useTexture_ = -1;
    struct Shape {
        GLuint vao = 0, vbo = 0;
        GLsizei count = 0;
    };
    std::array<Shape, 4> shapes_{};  // by Mesh::Shape
};

}  // namespace engine::gl
