#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/backend/gl/Canvas2d.h"
#include "engine/backend/gl/DrawScale.h"
#include "engine/backend/gl/Gl.h"
#include "engine/backend/gl/Image.h"
#include "engine/backend/gl/ImageTextures.h"
#include "engine/backend/gl/Painter.h"
#include "engine/backend/gl/ScreenView.h"
#include "engine/backend/gl/TextCache.h"
#include "engine/backend/gl/WorldView.h"

namespace engine {
class Engine;
}

namespace engine::gl {

// What a backend hands the renderer: how to reach GL's functions, decode images and open fonts.
struct RendererSetup {
    void* (*lookup)(const char* name) = nullptr;
    ImageReader readImage;
    FontOpener openFont;
    std::string defaultFont;
    // The folder that relative image and font files of the scenes' assets are read from.
    std::filesystem::path assets;
};

// Draws a frame of the game into the current GL context, in this order: the park's meshes from
// the current camera, the canvases, the GUI, the veils, the touch stick and then whatever the
// overlay painter paints (the ads). The park's meshes are drawn at the draw scale's share of the
// drawable (below 1: into a smaller picture, stretched over the drawable); everything after
// them at full size.
class Renderer {
  public:
    Renderer() = default;
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Needs the context current; the line saying what is missing otherwise.
    std::optional<std::string> init(RendererSetup setup);
    // The drawable's size in pixels; the GUI is laid out in the engine's screen size.
    void draw(Engine& engine, int drawableWidth, int drawableHeight,
              const std::function<void(Painter&)>& overlay);

    // Steered by the backend's frame times; fixed at 1 for screenshots.
    DrawScale& drawScale() { return scale_; }
    const Gl& gl() const { return gl_; }
    // GL draw calls the last frame made.
    int drawCalls() const { return world_->drawCalls() + canvas_->drawCalls(); }

  private:
    // Makes the smaller picture the park is drawn into (at most once per size); false when the
    // driver cannot, and the park is then drawn at full size.
    bool prepareTarget(int width, int height);
    void stretchTarget(int width, int height);

    Gl gl_;
    DrawScale scale_;
    GLuint framebuffer_ = 0, picture_ = 0, depth_ = 0, stretch_ = 0, stretchVao_ = 0;
    GLint stretchShare_ = -1, stretchEdge_ = -1;
    int targetWidth_ = 0, targetHeight_ = 0;
    std::unique_ptr<ImageTextures> images_;
    std::unique_ptr<TextCache> texts_;
    std::unique_ptr<WorldView> world_;
    std::unique_ptr<Canvas2d> canvas_;
    std::unique_ptr<ScreenView> screen_;
};

}  // namespace engine::gl
