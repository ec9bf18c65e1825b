#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend/gl/Gl.h"
#include "engine/backend/gl/ImageTextures.h"
#include "engine/backend/gl/MeshParts.h"
#include "engine/backend/gl/Placed.h"
#include "engine/backend/gl/StillBatch.h"
#include "engine/backend/gl/TextCache.h"
#include "engine/core/Math.h"

namespace engine {
class Engine;
class Mesh;
}  // namespace engine

namespace engine::gl {

// The park in 3D: every enabled mesh of an active object (or its model's meshes), seen from the
// current camera, lit by one light from above plus an even ambient light; labels on their faces,
// soft shadows on the ground below. A scene with snowy ground (a mesh of the Snow pattern) is a
// winter one: its sky deepens upwards, snow falls around the camera and fog hides the horizon.
//
// Made to hold the frame on a slow or software GPU, where the cost is in triangles and pixels:
// the meshes that stand still come from one buffer made once per scene (StillBatch), in a few
// draws; the rest are placed on the CPU each frame into one buffer, one draw for all untextured
// ones. Faces turned away are culled. Each kind of mesh has a program doing no more per pixel
// than it must: light, twinkle and fog are worked out at the corners (the shapes are small
// against the fog's reach, and flat or finely cut); only the snow's drifts and sparkles, the
// shadows' soft edges and images are looked at per pixel. Opaque meshes come first, the large
// ground after them and the sky last, so that hidden pixels are not shaded.
class WorldView {
  public:
    WorldView(const Gl& gl, ImageTextures& images, TextCache& texts);
    ~WorldView();
    WorldView(const WorldView&) = delete;
    WorldView& operator=(const WorldView&) = delete;

    std::optional<std::string> init();
    // Clears to the camera's background (dark without a camera, and then draws nothing else).
    void draw(Engine& engine, int viewportWidth, int viewportHeight);
    int drawCalls() const { return drawCalls_; }  // in the last frame

  private:
    using Label = StillBatch::Label;
    using Shadow = StillBatch::Shadow;
    // The programs by what they draw, flags of kTextured, kSnow and kShadow.
    struct Program {
        GLuint id = 0;
        GLint viewProjection = -1, eye = -1, fog = -1, time = -1;
        std::uint64_t frame = 0;  // the last frame its view was set in
    };
    struct Part {
        const Mesh* mesh;
        Place place;
        GLuint texture;  // its image's, or 0
    };
    // Triangles of this frame's buffer, drawn with a program and an image.
    struct Range {
        unsigned program;
        GLuint texture;
        GLuint first, count;
    };

    void add(const Mesh& mesh, const Place& place);
    void placeLabels();
    // Makes the program current, its view set once a frame.
    void use(unsigned program);
    void drawRange(const Range& range);
    GLuint range(unsigned program, GLuint texture, GLuint first);  // appends it; its index

    const Gl& gl_;
    ImageTextures& images_;
    TextCache& texts_;
    std::array<Program, 16> programs_{};
    GLuint current_ = 0;
    std::uint64_t frame_ = 0;
    float viewProjection_[16] = {};
    Vec3 eye_;
    Color fog_;
    float seconds_ = 0;
    ViewPlanes view_;  // this frame's
    GLuint skyProgram_ = 0, snowProgram_ = 0;
    GLint skyTop_ = -1, skyHorizon_ = -1;
    GLint snowViewProjection_ = -1, snowEye_ = -1, snowTime_ = -1;
    GLuint emptyVao_ = 0;  // the sky draws from vertex numbers alone
    GLuint snowVao_ = 0, snowCorners_ = 0;
    StillBatch::Shapes shapes_;  // by Mesh::Shape
    IndexedShape quad_;          // an upright square facing -z, for labels
    std::unique_ptr<StillBatch> still_;

    // This frame's: what is drawn besides the still meshes, sorted by how it is drawn, then
    // placed into one buffer.
    std::vector<Part> lit_, textured_, snowy_;
    std::vector<Label> labels_;
    std::vector<Shadow> shadows_;
    std::vector<PlacedVertex> vertices_;
    std::vector<GLuint> indices_;
    std::vector<Range> ranges_;
    GLuint frameVao_ = 0, frameVertices_ = 0, frameIndices_ = 0;
    bool winter_ = false;
    float ground_ = 0;
    bool groundSeen_ = false;
    int drawCalls_ = 0;
};

}  // namespace engine::gl
