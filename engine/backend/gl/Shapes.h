#pragma once

#include <cstdint>
#include <vector>

#include "engine/media/Mesh.h"

namespace engine::gl {

struct ShapeVertex {
    float x, y, z;     // position
    float nx, ny, nz;  // unit normal
    float u, v;        // texture coordinates
};

// The triangles of a unit shape centred at the origin, to be scaled by its object: the box is
// 1 x 1 x 1, the sphere 1 across, the cylinder 1 across and 1 high along y, the plane a 1 x 1
// square in x and z facing up; the low-poly ones flat-shaded: the cone 1 across its base and 1
// high along y, the torus a ring in x and z 1 across with a tube 0.25 thick, the capsule 0.5
// across and 1 high along y.
// Triangles face out, counter-clockwise seen from outside (the plane: from above).
std::vector<ShapeVertex> shapeTriangles(Mesh::Shape shape);
// The sphere with fewer triangles, for where it is drawn a few pixels across.
std::vector<ShapeVertex> smallSphereTriangles();

// Triangles with the corners they share stored once and named by index: the driver shades each
// corner once, not once per triangle.
struct IndexedShape {
    std::vector<ShapeVertex> corners;
    std::vector<std::uint16_t> indices;
    float radius = 0;  // of the sphere around the origin that holds it
};
IndexedShape indexed(const std::vector<ShapeVertex>& triangles);

}  // namespace engine::gl
