/*
 * Bakes shapes into world-space vertices and indices on the CPU, so that many shapes can share one
 * pair of lists whatever their place or looks. looksOf() gathers a mesh's appearance, placeShape()
 * appends the transformed corners and triangles, and placedVertexArray() describes the same packed
 * vertex to OpenGL, so the vertex layout and the attribute setup must change together.
 */
#include "engine/backend/gl/Placed.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine::gl {

namespace {

static_assert(sizeof(PlacedVertex) == 44, "the vertex array reads it packed");

// Clamped first, so values out of range cannot wrap around in the byte; 0.5 becomes 128.
std::uint8_t unit(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

void put(std::uint8_t out[4], Color c) {
    out[0] = unit(c.r), out[1] = unit(c.g), out[2] = unit(c.b), out[3] = unit(c.a);
}

}  // namespace

Looks looksOf(const Mesh& mesh) {
    const Texture* t = mesh.texture.get();
    const Color c = mesh.color;
    // The texture's colour multiplies the mesh's, so 0.5 over 0.5 gives 0.25; without a texture
    // the mesh's stands alone.
    return {
        .color =
            t ? Color{c.r * t->color.r, c.g * t->color.g, c.b * t->color.b, c.a * t->color.a} : c,
        .color2 = mesh.color2,
        .pattern = static_cast<int>(mesh.pattern),
        .glow = mesh.glow,
        .unlit = false};
}

void placeShape(const IndexedShape& shape, const Place& place, const Looks& looks, bool twoSided,
                std::vector<PlacedVertex>& vertices, std::vector<GLuint>& indices) {
    // The place's axes, scaled; normals take the inverse scale, so squashed shapes still light
    // the right way (a flat axis, such as a plane's height, keeps its normal).
    const Vec3 s = place.scale;
    const float scale[3] = {s.x, s.y, s.z};
    const Vec3 axis[3] = {place.rotation.rotate({1, 0, 0}), place.rotation.rotate({0, 1, 0}),
                          place.rotation.rotate({0, 0, 1})};
    Vec3 across[3], normal[3];
    for (int c = 0; c < 3; ++c) {
        across[c] = axis[c] * scale[c];
        // At scale 2 the normal's share is halved; a scale of 0 would divide by zero, so it counts
        // as 1.
        normal[c] = axis[c] * (scale[c] != 0 ? 1 / scale[c] : 1);
    }
    // Looks are the same for the whole shape, so they are packed once and only position, normal
    // and uv change per corner.
    PlacedVertex v{};
    put(v.color, looks.color);
    put(v.color2, looks.color2);
    v.extra[0] = static_cast<std::uint8_t>(looks.pattern);
    v.extra[1] = unit(looks.glow);
    v.extra[2] = unit(twinklePhase(place.position));
    v.extra[3] = looks.unlit ? 1 : 0;
    // Shape indices count from 0; with 24 vertices already in the list, corner 0 becomes 24.
    const auto base = static_cast<GLuint>(vertices.size());
    for (const ShapeVertex& c : shape.corners) {
        const Vec3 at = place.position + across[0] * c.x + across[1] * c.y + across[2] * c.z;
        const Vec3 n = (normal[0] * c.nx + normal[1] * c.ny + normal[2] * c.nz).normalized();
        v.x = at.x, v.y = at.y, v.z = at.z, v.nx = n.x, v.ny = n.y, v.nz = n.z;
        v.u = c.u, v.v = c.v;
        vertices.push_back(v);
    }
    // An odd number of negative scales turns the winding round, so b and c are swapped to keep the
    // front face outward. Two-sided shapes get both windings, six indices per triangle.
    const bool mirrored = s.x * s.y * s.z < 0;
    const auto& k = shape.indices;
    for (std::size_t i = 0; i + 2 < k.size(); i += 3) {
        const GLuint a = base + k[i], b = base + k[i + 1], c = base + k[i + 2];
        if (!mirrored || twoSided) indices.insert(indices.end(), {a, b, c});
        if (mirrored || twoSided) indices.insert(indices.end(), {a, c, b});
    }
}

void placedVertexArray(const Gl& gl, GLuint& vao, GLuint& vbo, GLuint& ibo) {
    gl.GenVertexArrays(1, &vao);
    gl.BindVertexArray(vao);
    gl.GenBuffers(1, &vbo);
    gl.GenBuffers(1, &ibo);
    // Must be bound before the attribute calls, which record the current array buffer.
    gl.BindBuffer(GL_ARRAY_BUFFER, vbo);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);  // kept by the vertex array
    constexpr GLsizei stride = sizeof(PlacedVertex);
    const auto at = [](std::size_t offset) { return reinterpret_cast<const void*>(offset); };
    gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(PlacedVertex, x)));
    gl.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(PlacedVertex, nx)));
    gl.VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(PlacedVertex, u)));
    gl.VertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                           at(offsetof(PlacedVertex, color)));
    gl.VertexAttribPointer(4, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                           at(offsetof(PlacedVertex, color2)));
    // Not normalised, unlike the colours: the shader receives 0 to 255, so the pattern number
    // arrives whole.
    gl.VertexAttribPointer(5, 4, GL_UNSIGNED_BYTE, GL_FALSE, stride,
                           at(offsetof(PlacedVertex, extra)));
    for (GLuint a = 0; a <= 5; ++a) gl.EnableVertexAttribArray(a);
}

}  // namespace engine::gl
