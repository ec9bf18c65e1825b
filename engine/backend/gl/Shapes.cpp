#include "engine/backend/gl/Shapes.h"

#include <cmath>
#include <numbers>

namespace engine::gl {

namespace {

constexpr int kSlices = 24;  // around the sphere and the cylinder
constexpr int kStacks = 16;  // from pole to pole of the sphere
constexpr float kTau = 2 * std::numbers::pi_v<float>;

using Triangles = std::vector<ShapeVertex>;

// A quad from four corners in counter-clockwise order seen from outside.
void quad(Triangles& out, const ShapeVertex& a, const ShapeVertex& b, const ShapeVertex& c,
          const ShapeVertex& d) {
    out.insert(out.end(), {a, b, c, a, c, d});
}

Triangles box() {
    Triangles out;
    // Each face: its normal and two axes spanning it.
    const float faces[6][9] = {{1, 0, 0, 0, 0, 1, 0, 1, 0},  {-1, 0, 0, 0, 0, -1, 0, 1, 0},
                               {0, 1, 0, 1, 0, 0, 0, 0, 1},  {0, -1, 0, 1, 0, 0, 0, 0, -1},
                               {0, 0, 1, -1, 0, 0, 0, 1, 0}, {0, 0, -1, 1, 0, 0, 0, 1, 0}};
    for (const auto& f : faces) {
        auto corner = [&](float s, float t) {
            return ShapeVertex{0.5f * (f[0] + s * f[3] + t * f[6]),
                               0.5f * (f[1] + s * f[4] + t * f[7]),
                               0.5f * (f[2] + s * f[5] + t * f[8]),
                               f[0],
                               f[1],
                               f[2],
                               (s + 1) / 2,
                               (1 - t) / 2};
        };
        quad(out, corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, 1));
    }
    return out;
}

Triangles sphere() {
    Triangles out;
    auto at = [](int slice, int stack) {
        const float u = static_cast<float>(slice) / kSlices,
                    v = static_cast<float>(stack) / kStacks;
        const float theta = u * kTau, phi = v * std::numbers::pi_v<float>;
        const float nx = std::sin(phi) * std::cos(theta), ny = std::cos(phi),
                    nz = std::sin(phi) * std::sin(theta);
        return ShapeVertex{nx / 2, ny / 2, nz / 2, nx, ny, nz, u, v};
    };
    for (int i = 0; i < kSlices; ++i)
        for (int j = 0; j < kStacks; ++j)
            quad(out, at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i + 1, j));
    return out;
}

Triangles cylinder() {
    Triangles out;
    for (int i = 0; i < kSlices; ++i) {
        const float u0 = static_cast<float>(i) / kSlices, u1 = static_cast<float>(i + 1) / kSlices;
        const float c0 = std::cos(u0 * kTau), s0 = std::sin(u0 * kTau);
        const float c1 = std::cos(u1 * kTau), s1 = std::sin(u1 * kTau);
        quad(out, {c0 / 2, -0.5f, s0 / 2, c0, 0, s0, u0, 1},
             {c0 / 2, 0.5f, s0 / 2, c0, 0, s0, u0, 0}, {c1 / 2, 0.5f, s1 / 2, c1, 0, s1, u1, 0},
             {c1 / 2, -0.5f, s1 / 2, c1, 0, s1, u1, 1});
        for (float y : {0.5f, -0.5f}) {
            const float n = y > 0 ? 1.0f : -1.0f;
            out.insert(out.end(), {{0, y, 0, 0, n, 0, 0.5f, 0.5f},
                                   {c0 / 2, y, s0 / 2, 0, n, 0, (c0 + 1) / 2, (s0 + 1) / 2},
                                   {c1 / 2, y, s1 / 2, 0, n, 0, (c1 + 1) / 2, (s1 + 1) / 2}});
        }
    }
    return out;
}

Triangles plane() {
    Triangles out;
    quad(out, {-0.5f, 0, -0.5f, 0, 1, 0, 0, 1}, {-0.5f, 0, 0.5f, 0, 1, 0, 0, 0},
         {0.5f, 0, 0.5f, 0, 1, 0, 1, 0}, {0.5f, 0, -0.5f, 0, 1, 0, 1, 1});
    return out;
}

}  // namespace

std::vector<ShapeVertex> shapeTriangles(Mesh::Shape shape) {
    switch (shape) {
        case Mesh::Shape::Box:
            return box();
        case Mesh::Shape::Sphere:
            return sphere();
        case Mesh::Shape::Cylinder:
            return cylinder();
        case Mesh::Shape::Plane:
            return plane();
    }
    return {};
}

}  // namespace engine::gl
