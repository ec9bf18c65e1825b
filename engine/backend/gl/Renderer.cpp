/*
 * Builds the drawing parts in dependency order and runs them once per frame. init must succeed
 * before draw, since the parts are null until then and keep using the one function table loaded
 * first.
 */
#include "engine/backend/gl/Renderer.h"

#include "engine/core/Engine.h"

namespace engine::gl {

std::optional<std::string> Renderer::init(RendererSetup setup) {
    if (auto error = gl_.load(setup.lookup)) return error;
    images_ = std::make_unique<ImageTextures>(gl_, setup.assets, std::move(setup.readImage));
    texts_ = std::make_unique<TextCache>(gl_, std::move(setup.openFont),
                                         std::move(setup.defaultFont), setup.assets);
    if (auto error = texts_->check()) return error;
    world_ = std::make_unique<WorldView>(gl_, *images_, *texts_);
    canvas_ = std::make_unique<Canvas2d>(gl_, *texts_);
    // Both init calls run before either result is tested; if both fail, the world's error is
    // returned.
    for (auto error : {world_->init(), canvas_->init()})
        if (error) return error;
    screen_ = std::make_unique<ScreenView>(*canvas_, *images_);
    return std::nullopt;
}

void Renderer::draw(Engine& engine, int drawableWidth, int drawableHeight,
                    const std::function<void(Painter&)>& overlay) {
    gl_.Viewport(0, 0, drawableWidth, drawableHeight);
    world_->draw(engine, drawableWidth, drawableHeight);
    // The viewport is in drawable pixels but the canvas works in the engine's screen size, so the
    // two may differ. The flat drawing must stay between begin and end.
    canvas_->begin(engine.screenWidth(), engine.screenHeight());
    screen_->draw(engine);
    stick_.draw(*canvas_);
    if (overlay) overlay(*canvas_);
    canvas_->end();
    texts_->endFrame();
}

}  // namespace engine::gl
