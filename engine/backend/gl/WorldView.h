#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend/gl/Gl.h"
#include "engine/backend/gl/ImageTextures.h"
#include "engine/backend/gl/TextCache.h"
#include "engine/core/Math.h"

namespace engine {
class Engine;
class Mesh;
class Object;
}  // namespace engine

namespace engine::gl {

// The park in 3D: every enabled mesh of an active object (or its model's meshes), seen from the
// current camera, lit by one light from above plus an even ambient light. Meshes are drawn in
// one instanced batch per shape; labels on their faces, soft shadows on the ground below. A
// scene with snowy ground (a mesh of the Snow pattern) is a winter one: its sky deepens upwards,
// snow falls around the camera, in one batch, and fog hides the horizon.
class WorldView {
  public:
    WorldView(const Gl& gl, ImageTextures& images, TextCache& texts)
        : gl_(gl), images_(images), texts_(texts) {}
    ~WorldView();
    WorldView(const WorldView&) = delete;
    WorldView& operator=(const WorldView&) = delete;

    std::optional<std::string> init();
    // Clears to the camera's background (dark without a camera, and then draws nothing else).
    void draw(Engine& engine, int viewportWidth, int viewportHeight);
    int drawCalls() const { return drawCalls_; }  // in the last frame

  private:
    // Where a mesh stands: the world position, rotation and scale of its object or model part.
    struct Place {
        Vec3 position;
        Quat rotation;
        Vec3 scale{1, 1, 1};
    };
    // What the shaders read per drawn mesh: its model and normal matrices, colours and extras
    // (pattern, glow, twinkle phase, unlit).
    struct Instance {
        float model[16];
        float normal[9];
        float color[4];
        float color2[4];
        float extra[4];
    };
    struct Label {
        const Mesh* mesh;
        Place place;
    };
    struct Shadow {
        float x, y, z, radius;
    };

    void add(const Mesh& mesh, const Place& place, int depth);
    // Whether a sphere reaches into the view: what lies wholly outside is not drawn.
    bool seen(Vec3 centre, float radius) const;
    void addTree(const Object& part, const Place& place, int depth);
    void drawBatch(int shape, const std::vector<Instance>& batch);
    void label(const Label& label);

    const Gl& gl_;
    ImageTextures& images_;
    TextCache& texts_;
    GLuint program_ = 0, skyProgram_ = 0, snowProgram_ = 0;
    GLint viewProjection_ = -1, eye_ = -1, fog_ = -1, time_ = -1, useTexture_ = -1;
    GLint skyTop_ = -1, skyHorizon_ = -1;
    GLint snowViewProjection_ = -1, snowEye_ = -1, snowTime_ = -1;
    struct Shape {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei count = 0;  // indices
    };
    std::array<Shape, 8> shapes_{};                 // by Mesh::Shape, then the labels' upright quad
    std::array<float, 8> radius_{};                 // each shape's reach from its centre
    std::array<std::array<float, 4>, 6> planes_{};  // the view's sides, this frame
    GLuint instances_ = 0;  // the instance buffer every batch streams through
    GLuint emptyVao_ = 0;   // the sky draws from vertex numbers alone
    GLuint snowVao_ = 0, snowQuad_ = 0, snowSeeds_ = 0;
    std::array<std::vector<Instance>, 7> batches_;  // untextured meshes, by shape
    struct Textured {
        const Texture* texture;
        int shape;
        Instance instance;
    };
    struct TextQuads {
        GLuint texture;
        Instance front, back;
    };
    std::vector<Textured> textured_;
    std::vector<TextQuads> textQuads_;
    std::vector<Instance> shadowBatch_, plates_, single_;
    std::vector<Label> labels_;
    std::vector<Shadow> shadows_;
    bool winter_ = false;
    float ground_ = 0;
    bool groundSeen_ = false;
    float seconds_ = 0;
    int drawCalls_ = 0;
};

}  // namespace engine::gl
