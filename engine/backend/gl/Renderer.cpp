#include "engine/backend/gl/Renderer.h"

#include "engine/core/Engine.h"

namespace engine::gl {

namespace {

// The stick's state is the engine's input; it is drawn only where it can steer.
void drawStick(Canvas2d& canvas, const TouchStick& stick) {
    if (!stick.shown()) return;
    const float r = stick.radius();
    canvas.circle(stick.centerX(), stick.centerY(), r, {1, 1, 1, 0.18f});
    canvas.circle(stick.centerX() + stick.axisX() * r * 0.6f,
                  stick.centerY() - stick.axisZ() * r * 0.6f, r * 0.4f, {1, 1, 1, 0.45f});
}

}  // namespace

std::optional<std::string> Renderer::init(RendererSetup setup) {
    if (auto error = gl_.load(setup.lookup)) return error;
    images_ = std::make_unique<ImageTextures>(gl_, setup.assets, std::move(setup.readImage));
    texts_ = std::make_unique<TextCache>(gl_, std::move(setup.openFont),
                                         std::move(setup.defaultFont), setup.assets);
    if (auto error = texts_->check()) return error;
    world_ = std::make_unique<WorldView>(gl_, *images_, *texts_);
    canvas_ = std::make_unique<Canvas2d>(gl_, *texts_);
    for (auto error : {world_->init(), canvas_->init()})
        if (error) return error;
    screen_ = std::make_unique<ScreenView>(*canvas_, *images_);
    return std::nullopt;
}

void Renderer::draw(Engine& engine, int drawableWidth, int drawableHeight,
                    const std::function<void(Painter&)>& overlay) {
    gl_.Viewport(0, 0, drawableWidth, drawableHeight);
    world_->draw(engine, drawableWidth, drawableHeight);
    canvas_->begin(engine.screenWidth(), engine.screenHeight());
    screen_->draw(engine);
    drawStick(*canvas_, engine.input().stick());
    if (overlay) overlay(*canvas_);
    canvas_->end();
    texts_->endFrame();
}

}  // namespace engine::gl
