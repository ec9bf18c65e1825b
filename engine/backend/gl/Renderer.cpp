/*
 * Paints a frame in two layers: the world view first, at the draw scale's share of the pixels,
 * then the flat layers through one canvas at full size. init() has to succeed before draw(), which
 * uses the parts it makes without checking them. Below full scale, draw() has prepareTarget()
 * provide an offscreen picture, renders into a corner of it and lets stretchTarget() spread that
 * corner over the drawable. If the picture cannot be made, the world goes straight to the drawable
 * instead.
 */
#include "engine/backend/gl/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"

namespace engine::gl {

namespace {

// The stick's state is the engine's input; it is drawn only where it can steer.
void drawStick(Canvas2d& canvas, const TouchStick& stick) {
    if (!stick.shown()) return;
    const float r = stick.radius();
    canvas.circle(stick.centerX(), stick.centerY(), r, {1, 1, 1, 0.18f});
    // The knob sits up to 0.6 of the radius out and is 0.4 of it in size, so with one axis at 1 it
    // just touches the rim (0.6 + 0.4 = 1). The z axis is subtracted, so a positive one moves the
    // knob towards smaller y.
    canvas.circle(stick.centerX() + stick.axisX() * r * 0.6f,
                  stick.centerY() - stick.axisZ() * r * 0.6f, r * 0.4f, {1, 1, 1, 0.45f});
}

// The smaller picture of the park stretched over the drawable: one triangle that covers it,
// reading the picture's used share, no further than the last drawn texel's centre (edge), so
// nothing beyond it bleeds in.
const char* kStretchVertex = R"(
uniform vec2 share;
out vec2 uv;
void main() {
    vec2 corner = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
    uv = (corner * 0.5 + 0.5) * share;
    gl_Position = vec4(corner, 0.0, 1.0);
}
)";

const char* kStretchFragment = R"(
in vec2 uv;
uniform sampler2D picture;
uniform vec2 edge;
out vec4 fragColor;
void main() { fragColor = vec4(texture(picture, min(uv, edge)).rgb, 1.0); }
)";

}  // namespace

// A name still 0 was never made, so a renderer whose init() failed early makes no GL call here.
// This body runs before the members go, while gl_ can still be used.
Renderer::~Renderer() {
    if (framebuffer_) gl_.DeleteFramebuffers(1, &framebuffer_);
    if (depth_) gl_.DeleteRenderbuffers(1, &depth_);
    if (picture_) gl_.DeleteTextures(1, &picture_);
    if (stretch_) gl_.DeleteProgram(stretch_);
    if (stretchVao_) gl_.DeleteVertexArrays(1, &stretchVao_);
}

std::optional<std::string> Renderer::init(RendererSetup setup) {
    if (auto error = gl_.load(setup.lookup)) return error;
    images_ = std::make_unique<ImageTextures>(gl_, setup.assets, std::move(setup.readImage));
    texts_ = std::make_unique<TextCache>(gl_, std::move(setup.openFont),
                                         std::move(setup.defaultFont), setup.assets);
    if (auto error = texts_->check()) return error;
    world_ = std::make_unique<WorldView>(gl_, *images_, *texts_);
    canvas_ = std::make_unique<Canvas2d>(gl_, *texts_);
    // Both init() calls run while the list is built, before either result is looked at; if both
    // fail, the world's error is the one returned.
    for (auto error : {world_->init(), canvas_->init()})
        if (error) return error;
    screen_ = std::make_unique<ScreenView>(*canvas_, *images_);
    std::string error;
    stretch_ = gl_.program(kStretchVertex, kStretchFragment, error);
    if (!stretch_) return error;
    stretchShare_ = gl_.GetUniformLocation(stretch_, "share");
    stretchEdge_ = gl_.GetUniformLocation(stretch_, "edge");
    gl_.UseProgram(stretch_);
    // Sampler uniforms stay with the program, so unit 0 is set once here, and stretchTarget()
    // binds the picture to that unit.
    gl_.Uniform1i(gl_.GetUniformLocation(stretch_, "picture"), 0);
    gl_.GenVertexArrays(1, &stretchVao_);
    return std::nullopt;
}

bool Renderer::prepareTarget(int width, int height) {
    // The target is kept while both sides fit: one of 1280x720 serves a drawable of 1000x600, but
    // 720x1280 needs new storage.
    if (framebuffer_ && width <= targetWidth_ && height <= targetHeight_) return true;
    if (!framebuffer_) {
        gl_.GenFramebuffers(1, &framebuffer_);
        gl_.GenRenderbuffers(1, &depth_);
    }
    // Room for the whole drawable: later scales draw into a corner of it, nothing is made again.
    if (picture_) gl_.DeleteTextures(1, &picture_);
    picture_ = gl_.texture(width, height, nullptr);
    gl_.BindRenderbuffer(GL_RENDERBUFFER, depth_);
    gl_.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    gl_.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, picture_, 0);
    gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    const bool complete = gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Unbound before either return, so that after a failure draw() paints on the drawable itself.
    gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        scale_.fix(1);
        return false;
    }
    targetWidth_ = width, targetHeight_ = height;
    return true;
}

// Shares are taken of the target's own size, which can exceed the drawable's. With a target of
// 1280x720 and a picture of 640x360, share is 0.5 both ways and the edge in x is 639.5 / 1280.
void Renderer::stretchTarget(int width, int height) {
    gl_.UseProgram(stretch_);
    const float w = static_cast<float>(targetWidth_), h = static_cast<float>(targetHeight_);
    gl_.Uniform2f(stretchShare_, static_cast<float>(width) / w, static_cast<float>(height) / h);
    gl_.Uniform2f(stretchEdge_, (static_cast<float>(width) - 0.5f) / w,
                  (static_cast<float>(height) - 0.5f) / h);
    gl_.ActiveTexture(GL_TEXTURE0);
    gl_.BindTexture(GL_TEXTURE_2D, picture_);
    gl_.BindVertexArray(stretchVao_);
    gl_.DrawArrays(GL_TRIANGLES, 0, 3);
    gl_.BindVertexArray(0);
}

void Renderer::draw(Engine& engine, int drawableWidth, int drawableHeight,
                    const std::function<void(Painter&)>& overlay) {
    const float share = scale_.scale();
    // At least one pixel, so a tiny or empty drawable never gives a zero-sized picture; 1280 at a
    // scale of 0.75 gives 960.
    const int width = std::max(1, static_cast<int>(std::lround(drawableWidth * share)));
    const int height = std::max(1, static_cast<int>(std::lround(drawableHeight * share)));
    if (share < 1 && prepareTarget(drawableWidth, drawableHeight)) {
        gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        gl_.Viewport(0, 0, width, height);
        world_->draw(engine, width, height);
        // The default framebuffer and the full viewport come back before the stretch, and the
        // canvas painted afterwards relies on them too.
        gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
        gl_.Viewport(0, 0, drawableWidth, drawableHeight);
        stretchTarget(width, height);
    } else {
        gl_.Viewport(0, 0, drawableWidth, drawableHeight);
        world_->draw(engine, drawableWidth, drawableHeight);
    }
    canvas_->begin(engine.screenWidth(), engine.screenHeight());
    screen_->draw(engine);
    drawStick(*canvas_, engine.input().stick());
    if (overlay) overlay(*canvas_);
    canvas_->end();
    // Comes after the overlay and the canvas's end, when the frame's texts have all been asked
    // for.
    texts_->endFrame();
}

}  // namespace engine::gl
