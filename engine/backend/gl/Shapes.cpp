/*
 * Builds the basic shapes around the origin as plain triangle lists, each corner carrying its
 * position, normal and texture coordinates. shapeTriangles() picks the builder; indexed() then
 * folds a list's repeated corners together and measures how far the shape reaches. Round surfaces
 * that should look smooth take their normals from the curve, while the low-poly builders go
 * through facet(), which gives each triangle its own. Triangles run counter-clockwise seen from
 * outside, and placing them relies on that to tell fronts from backs.
 */
#include "engine/backend/gl/Shapes.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace engine::gl {

namespace {

constexpr int kSlices = 12;  // around the sphere and the cylinder
constexpr int kStacks = 8;   // from pole to pole of the sphere
// A sphere seen a few pixels across looks the same with fewer triangles.
constexpr int kFewSlices = 8, kFewStacks = 4;
constexpr float kTau = 2 * std::numbers::pi_v<float>;

using Triangles = std::vector<ShapeVertex>;

// A quad from four corners in counter-clockwise order seen from outside.
void quad(Triangles& out, const ShapeVertex& a, const ShapeVertex& b, const ShapeVertex& c,
          const ShapeVertex& d) {
    // Split along the diagonal from a to c; both halves keep the quad's turning direction.
    out.insert(out.end(), {a, b, c, a, c, d});
}

// Each face has its own four corners because the normals differ at the edges, so the 36 corners
// listed fold to 24 in indexed().
Triangles box() {
    Triangles out;
    // Each face: its normal and two axes spanning it.
    const float faces[6][9] = {{1, 0, 0, 0, 0, 1, 0, 1, 0},  {-1, 0, 0, 0, 0, -1, 0, 1, 0},
                               {0, 1, 0, 1, 0, 0, 0, 0, 1},  {0, -1, 0, 1, 0, 0, 0, 0, -1},
                               {0, 0, 1, -1, 0, 0, 0, 1, 0}, {0, 0, -1, 1, 0, 0, 0, 1, 0}};
    for (const auto& f : faces) {
        // s and t run from -1 to 1 across the face. On the first face, s = t = 1 gives the
        // position (0.5, 0.5, 0.5) and the texture coordinates (1, 0).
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
        quad(out, corner(-1, -1), corner(-1, 1), corner(1, 1), corner(1, -1));
    }
    return out;
}

Triangles sphere(int slices, int stacks) {
    Triangles out;
    // Stack 0 is the top pole. The last slice meets the first in space but has u = 1 instead of 0,
    // so the texture does not run backwards across the seam.
    auto at = [&](int slice, int stack) {
        const float u = static_cast<float>(slice) / static_cast<float>(slices),
                    v = static_cast<float>(stack) / static_cast<float>(stacks);
        const float theta = u * kTau, phi = v * std::numbers::pi_v<float>;
        const float nx = std::sin(phi) * std::cos(theta), ny = std::cos(phi),
                    nz = std::sin(phi) * std::sin(theta);
        // On a sphere about the origin the normal is the direction of the corner itself; halving
        // it gives a radius of 0.5.
        return ShapeVertex{nx / 2, ny / 2, nz / 2, nx, ny, nz, u, v};
    };
    for (int i = 0; i < slices; ++i)
        for (int j = 0; j < stacks; ++j) {
            // At the poles the quad's two corners there meet: one triangle is left.
            const ShapeVertex a = at(i, j), b = at(i + 1, j), c = at(i + 1, j + 1),
                              d = at(i, j + 1);
            // The first stack skips this triangle and the last skips the other, so 12 slices by 8
            // stacks give 168 triangles rather than 192.
            if (j > 0) out.insert(out.end(), {a, b, c});
            if (j < stacks - 1) out.insert(out.end(), {a, c, d});
        }
    return out;
}

Triangles cylinder() {
    Triangles out;
    for (int i = 0; i < kSlices; ++i) {
        const float u0 = static_cast<float>(i) / kSlices, u1 = static_cast<float>(i + 1) / kSlices;
        const float c0 = std::cos(u0 * kTau), s0 = std::sin(u0 * kTau);
        const float c1 = std::cos(u1 * kTau), s1 = std::sin(u1 * kTau);
        // The side's normals have no y part and are shared by neighbouring slices, which makes it
        // look round.
        quad(out, {c0 / 2, -0.5f, s0 / 2, c0, 0, s0, u0, 1},
             {c0 / 2, 0.5f, s0 / 2, c0, 0, s0, u0, 0}, {c1 / 2, 0.5f, s1 / 2, c1, 0, s1, u1, 0},
             {c1 / 2, -0.5f, s1 / 2, c1, 0, s1, u1, 1});
        // The caps repeat the rim's corners with normals straight up or down, so the edge stays
        // sharp under lighting.
        for (float y : {0.5f, -0.5f}) {
            const float n = y > 0 ? 1.0f : -1.0f;
            const ShapeVertex centre{0, y, 0, 0, n, 0, 0.5f, 0.5f},
                from{c0 / 2, y, s0 / 2, 0, n, 0, (c0 + 1) / 2, (s0 + 1) / 2},
                to{c1 / 2, y, s1 / 2, 0, n, 0, (c1 + 1) / 2, (s1 + 1) / 2};
            // Seen from below the slice turns the other way, so the bottom cap swaps its last two
            // corners to face outwards.
            if (y > 0)
                out.insert(out.end(), {centre, to, from});
            else
                out.insert(out.end(), {centre, from, to});
        }
    }
    return out;
}

Triangles plane() {
    Triangles out;
    // One face only, with its front towards +y.
    quad(out, {-0.5f, 0, -0.5f, 0, 1, 0, 0, 1}, {-0.5f, 0, 0.5f, 0, 1, 0, 0, 0},
         {0.5f, 0, 0.5f, 0, 1, 0, 1, 0}, {0.5f, 0, -0.5f, 0, 1, 0, 1, 1});
    return out;
}

// A flat-shaded triangle: its own face normal on each corner.
void facet(Triangles& out, ShapeVertex a, ShapeVertex b, ShapeVertex c) {
    const float ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
    const float vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
    // The cross product of two edges points outwards for counter-clockwise corners, so a builder
    // with the wrong order would also get its lighting reversed.
    float nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
    const float len = std::sqrt(nx * nx + ny * ny + nz * nz);
    // A triangle without area has no direction; its normal stays zero instead of being divided by
    // zero.
    if (len > 0) nx /= len, ny /= len, nz /= len;
    // The corners are copies, so the caller's are untouched, and the zero normals that the
    // builders pass in are just places to fill.
    for (ShapeVertex* v : {&a, &b, &c}) v->nx = nx, v->ny = ny, v->nz = nz;
    out.insert(out.end(), {a, b, c});
}

constexpr int kFacets = 12;  // around the low-poly shapes

Triangles cone() {
    Triangles out;
    for (int i = 0; i < kFacets; ++i) {
        const float u0 = static_cast<float>(i) / kFacets, u1 = static_cast<float>(i + 1) / kFacets;
        const float c0 = std::cos(u0 * kTau) / 2, s0 = std::sin(u0 * kTau) / 2;
        const float c1 = std::cos(u1 * kTau) / 2, s1 = std::sin(u1 * kTau) / 2;
        const float um = (u0 + u1) / 2;
        // The tip is repeated for each facet with u halfway between its two base corners, so the
        // texture narrows evenly towards it.
        facet(out, {c0, -0.5f, s0, 0, 0, 0, u0, 1}, {0, 0.5f, 0, 0, 0, 0, um, 0},
              {c1, -0.5f, s1, 0, 0, 0, u1, 1});
        // The base reads a round cut of the texture: c0 and s0 already reach only 0.5, so adding
        // 0.5 keeps the coordinates within 0 to 1.
        facet(out, {0, -0.5f, 0, 0, 0, 0, 0.5f, 0.5f},
              {c0, -0.5f, s0, 0, 0, 0, c0 + 0.5f, s0 + 0.5f},
              {c1, -0.5f, s1, 0, 0, 0, c1 + 0.5f, s1 + 0.5f});
    }
    return out;
}

// A ring lying in x and z: 1 across its outside, its tube 0.25 thick.
Triangles torus() {
    constexpr int kAround = 16, kTube = 6;
    // The outside lies at 0.375 + 0.125 = 0.5 from the centre and the inside at 0.25, which leaves
    // a hole 0.5 across.
    constexpr float kRing = 0.375f, kRadius = 0.125f;
    Triangles out;
    auto at = [](int i, int j) {
        const float u = static_cast<float>(i) / kAround, v = static_cast<float>(j) / kTube;
        const float a = u * kTau, b = v * kTau;
        const float r = kRing + kRadius * std::cos(b);
        return ShapeVertex{r * std::cos(a), kRadius * std::sin(b), r * std::sin(a), 0, 0, 0, u, v};
    };
    for (int i = 0; i < kAround; ++i)
        for (int j = 0; j < kTube; ++j) {
            facet(out, at(i, j), at(i, j + 1), at(i + 1, j + 1));
            facet(out, at(i, j), at(i + 1, j + 1), at(i + 1, j));
        }
    return out;
}

// 0.5 across and 1 high along y: a tube with half spheres on its ends.
Triangles capsule() {
    constexpr int kStacksHalf = 4;
    constexpr float kR = 0.25f;
    Triangles out;
    // Rows from the bottom pole to the top one; the middle two rows make the tube.
    auto at = [](int i, int row) {
        const int total = 2 * kStacksHalf + 1;
        // Rows 4 and 5 share the angle of a quarter turn but sit at y = -0.25 and 0.25, which
        // opens the straight tube between them. Row 0 ends at y = -0.5 and row 9 at 0.5.
        const bool top = row > kStacksHalf;
        const float phi =
            std::numbers::pi_v<float> * static_cast<float>(top ? row - 1 : row) / (2 * kStacksHalf);
        const float u = static_cast<float>(i) / kFacets, a = u * kTau;
        const float ring = kR * std::sin(phi), y = -kR * std::cos(phi) + (top ? 0.25f : -0.25f);
        return ShapeVertex{ring * std::cos(a),
                           y,
                           ring * std::sin(a),
                           0,
                           0,
                           0,
                           u,
                           1 - static_cast<float>(row) / total};
    };
    for (int i = 0; i < kFacets; ++i)
        for (int row = 0; row < 2 * kStacksHalf + 1; ++row) {
            // The poles' rows meet in a point: one triangle of each quad there is empty.
            if (row < 2 * kStacksHalf) facet(out, at(i, row), at(i, row + 1), at(i + 1, row + 1));
            if (row > 0) facet(out, at(i, row), at(i + 1, row + 1), at(i + 1, row));
        }
    return out;
}

}  // namespace

// The list is built anew on each call.
std::vector<ShapeVertex> shapeTriangles(Mesh::Shape shape) {
    switch (shape) {
        case Mesh::Shape::Box:
            return box();
        case Mesh::Shape::Sphere:
            return sphere(kSlices, kStacks);
        case Mesh::Shape::Cylinder:
            return cylinder();
        case Mesh::Shape::Plane:
            return plane();
        case Mesh::Shape::Cone:
            return cone();
        case Mesh::Shape::Torus:
            return torus();
        case Mesh::Shape::Capsule:
            return capsule();
    }
    // Reached only by a value outside the listed shapes, which gives an empty list.
    return {};
}

std::vector<ShapeVertex> smallSphereTriangles() {
    return sphere(kFewSlices, kFewStacks);
}

IndexedShape indexed(const std::vector<ShapeVertex>& triangles) {
    IndexedShape out;
    for (const ShapeVertex& v : triangles) {
        // Bytes are compared, so corners merge only when position, normal and texture coordinates
        // are all identical; one point with two normals stays two corners. The search is linear,
        // which suits lists of a few hundred corners like the ones built here.
        const auto same = std::find_if(out.corners.begin(), out.corners.end(), [&](const auto& c) {
            return std::memcmp(&c, &v, sizeof v) == 0;
        });
        // Taken before the corner is added: for a new one, the distance to the end is exactly the
        // index it is about to get. Indices have 16 bits, so a shape can have at most 65536
        // different corners.
        out.indices.push_back(static_cast<std::uint16_t>(same - out.corners.begin()));
        if (same == out.corners.end()) {
            out.corners.push_back(v);
            // The reach is that of the farthest corner from the origin: about 0.87 for the box,
            // 0.5 for the sphere.
            out.radius = std::max(out.radius, std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z));
        }
    }
    return out;
}

}  // namespace engine::gl
