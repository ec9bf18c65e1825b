#pragma once

#include <cstdint>
#include <vector>

#include "engine/backend/gl/Gl.h"
#include "engine/backend/gl/MeshParts.h"
#include "engine/backend/gl/Shapes.h"

namespace engine::gl {

// A corner placed in the world, with what the mesh programs read of it: its normal, texture
// coordinates, two colours and the extras (the pattern, glow and twinkle phase out of 255,
// and 1 for unlit). Meshes reach GL as such corners, placed on the CPU: software GPUs pay for
// every instance of an instanced draw as for a draw of its own.
struct PlacedVertex {
    float x, y, z;
    float nx, ny, nz;
    float u, v;
    std::uint8_t color[4], color2[4], extra[4];
};

// How a placed shape looks.
struct Looks {
    Color color = Color::white(), color2 = Color::white();
    int pattern = 0;  // Mesh::Pattern, or kShadowPattern
    float glow = 0;
    bool unlit = false;
};
inline constexpr int kShadowPattern = 4;  // a soft shadow: dark, fading out from the middle

// A mesh's looks: its colour tinted by its texture's.
Looks looksOf(const Mesh& mesh);

// Appends the shape placed there: its corners, and its triangles with their fronts turned out
// (a mirrored place's turned round; a two-sided shape's both ways round).
void placeShape(const IndexedShape& shape, const Place& place, const Looks& looks, bool twoSided,
                std::vector<PlacedVertex>& vertices, std::vector<GLuint>& indices);

// A vertex array reading placed corners from vbo and indices from ibo, all three made here.
void placedVertexArray(const Gl& gl, GLuint& vao, GLuint& vbo, GLuint& ibo);

}  // namespace engine::gl
