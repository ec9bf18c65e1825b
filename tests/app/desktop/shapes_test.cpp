/*
 * Checks the renderer's built-in shapes without a GL context. A helper derives each triangle's
 * direction from its corner order and compares it with the stored normals; the test runs it over
 * the shapes in its table and the separate small sphere.
 */
#include "engine/backend/gl/Shapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using engine::Mesh;
using engine::gl::ShapeVertex;

// The renderer culls faces turned away from the camera, so every triangle must turn its front
// (counter-clockwise) the way its corners' normals point: outwards. None is empty.
void expectOutwardAndFull(const std::vector<ShapeVertex>& t, const char* name) {
    ASSERT_EQ(t.size() % 3, 0u) << name;
    int inward = 0, empty = 0;
    for (std::size_t i = 0; i < t.size(); i += 3) {
        const ShapeVertex &a = t[i], &b = t[i + 1], &c = t[i + 2];
        const float ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
        const float vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
        const float nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
        // The cross product is twice the area long. Without an area it has no direction, and its
        // zero dot product would count as inward too.
        if (std::sqrt(nx * nx + ny * ny + nz * nz) < 1e-7f) {
            ++empty;
            continue;
        }
        // Adds 1 when the dot product is not positive: corners (0,0,0), (1,0,0), (0,1,0) with
        // normals (0,0,1) give 3; swapping the last two gives -3.
        inward +=
            nx * (a.nx + b.nx + c.nx) + ny * (a.ny + b.ny + c.ny) + nz * (a.nz + b.nz + c.nz) <= 0;
    }
    EXPECT_EQ(inward, 0) << name << ": triangles facing in";
    EXPECT_EQ(empty, 0) << name << ": triangles without an area";
}

TEST(Shapes, EveryTriangleFacesOutwardAndHasAnArea) {
    const struct {
        Mesh::Shape shape;
        const char* name;
    } cases[] = {{Mesh::Shape::Box, "box"},           {Mesh::Shape::Sphere, "sphere"},
                 {Mesh::Shape::Cylinder, "cylinder"}, {Mesh::Shape::Plane, "plane"},
                 {Mesh::Shape::Cone, "cone"},         {Mesh::Shape::Torus, "torus"},
                 {Mesh::Shape::Capsule, "capsule"}};
    for (const auto& c : cases) expectOutwardAndFull(engine::gl::shapeTriangles(c.shape), c.name);
    expectOutwardAndFull(engine::gl::smallSphereTriangles(), "small sphere");
}

}  // namespace
