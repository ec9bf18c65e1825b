#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/backend/gl/Gl.h"
#include "engine/backend/gl/ImageTextures.h"
#include "engine/backend/gl/MeshParts.h"
#include "engine/backend/gl/Placed.h"
#include "engine/backend/gl/Shapes.h"
#include "engine/core/Assets.h"
#include "engine/core/Ref.h"

namespace engine {
class Engine;
}

namespace engine::gl {

// The meshes that stand still, in one buffer made when a scene is first drawn: their corners
// placed in the world once, grouped by the cell of the ground they stand in, so that a frame
// draws the cells in view in a few calls and sends nothing. Every frame each mesh held is
// checked first; one that moved, was hidden, switched off or changed its looks leaves for good
// (its triangles are emptied where they lie) and is drawn as a moving mesh from then on. Meshes
// with an image or the snow pattern are not held: they need programs of their own.
class StillBatch {
  public:
    // The seven shapes' corners and triangles, by Mesh::Shape.
    using Shapes = std::array<IndexedShape, 7>;

    struct Label {
        const Mesh* mesh;
        Place place;
        float reach;  // of the sphere it floats in, around place.position; < 0: always drawn
    };
    struct Shadow {
        Vec3 at;
        float radius;
    };

    // Spheres up to this reach have a coarse form, drawn where they look a few pixels across.
    static constexpr float kSmallReach = 0.25f;
    static constexpr float kCoarsePixels = 8;

    StillBatch(const Gl& gl, const Shapes& shapes, ImageTextures& images)
        : gl_(gl), shapes_(shapes), small_(indexed(smallSphereTriangles())), images_(images) {}
    ~StillBatch();
    StillBatch(const StillBatch&) = delete;
    StillBatch& operator=(const StillBatch&) = delete;

    // Builds the batch anew for a scene not drawn before; otherwise lets go of what changed.
    void update(Engine& engine);
    bool holds(const Mesh* mesh) const;
    // What the meshes still held bring besides their triangles.
    template <class F>
    void forEachLabel(F&& f) const {
        for (const auto& [held, label] : labels_)
            if (!held_[held].gone) f(label);
    }
    template <class F>
    void forEachShadow(F&& f) const {
        for (const auto& [held, shadow] : shadows_)
            if (!held_[held].gone) f(shadow);
    }
    // The lowest plane held, if any; whether a held mesh has snow (a model mesh of that pattern).
    bool lowestPlane(float& y) const;
    bool winter() const;
    // Draws the cells in view with the program in use, the small spheres in their coarse form
    // in cells where they look at most kCoarsePixels in radius (focal: the pixels one metre
    // covers one metre away); returns the draw calls made.
    int draw(const ViewPlanes& view, Vec3 eye, float focal) const;
    std::size_t meshesHeld() const;

  private:
    struct Run {
        GLuint first, count;  // indices
        std::size_t cell;
        bool coarse;
    };
    // A mesh held, with its looks and place as they were when it was taken in.
    struct Held {
        Ref<Mesh> mesh;
        const Mesh* key;
        Place place;
        Mesh::Shape shape;
        Color color, color2, labelColor;
        const Texture* texture;
        const Object* model;
        Mesh::Pattern pattern;
        float glow, shadow;
        std::string label;
        bool snow;  // its model mesh or a part has the snow pattern
        std::vector<Run> runs;
        bool gone = false;

        bool stillAsTaken() const;
    };
    struct Range {
        GLuint first = 0, count = 0;  // indices
        GLuint live = 0;              // of them, still drawn
    };
    struct Cell {
        Range fine, coarse;
        Vec3 centre;
        float radius = 0;
    };

    void build(Engine& engine);
    void leave(Held& held);
    bool fits(const Mesh& mesh) const;

    const Gl& gl_;
    const Shapes& shapes_;
    const IndexedShape small_;  // the sphere's coarse form
    ImageTextures& images_;     // meshes with an image are not held
    int generation_ = -1;       // of the scene built for
    GLuint vao_ = 0, vertices_ = 0, indices_ = 0;
    std::vector<Held> held_;
    std::vector<std::pair<const Mesh*, std::size_t>> byMesh_;  // sorted, for holds()
    std::vector<Cell> cells_;
    std::vector<std::pair<std::size_t, Label>> labels_;  // by the held mesh's index
    std::vector<std::pair<std::size_t, Shadow>> shadows_;
    std::vector<std::pair<std::size_t, float>> planes_;  // the heights of held planes
    std::vector<GLuint> none_;                           // indices written over a mesh that left
};

}  // namespace engine::gl
