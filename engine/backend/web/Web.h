#pragma once

#include <emscripten/html5.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/backend/gl/Painter.h"
#include "engine/time/FramePacer.h"

namespace engine {
class Engine;
}
namespace engine::gl {
class Renderer;
}

namespace engine::web {

struct WebOptions {
    std::string font = "/fonts/DejaVuSans.ttf";  // preloaded with the page's data
    // The folder that relative image and font files of the scenes' assets are read from.
    std::filesystem::path assets;
};

// The game in a web page: WebGL 2 on the page's canvas, one frame per animation frame of the
// browser, the engine's frame order unchanged. The canvas fills the page and follows resizes
// and turns of the phone; held upright (portrait) the picture is letterboxed to 16:9 across the
// screen's width, with the page's hint to turn the phone around it. The page's events become the
// engine's raw input: each finger and the mouse's left button as pointers in CSS pixels (down,
// move, up), WASD and the arrow keys as steering keys, Escape as the back key, the page hidden
// or shown as focus changes; the engine routes them.
class Web {
  public:
    explicit Web(Engine& engine, WebOptions options = {});
    ~Web();
    Web(const Web&) = delete;
    Web& operator=(const Web&) = delete;

    // Makes the WebGL 2 context and the renderer; the line saying why not otherwise.
    std::optional<std::string> open();

    void setOverlayPainter(std::function<void(gl::Painter&)> painter) {
        overlay_ = std::move(painter);
    }

    // Hands the frames to the browser: from here on each animation frame steps the engine and
    // draws. Returns at once; the page keeps running.
    void run();

    // The folder whose files outlive the page (kept in the browser's IndexedDB), read before
    // the program starts.
    static constexpr const char* kLastingFolder = "/lasting";
    // Writes the lasting folder to the browser's storage, in the background; a failure is
    // reported on the console.
    static void persist();

  private:
    static void frame(void* self);
    void layout();
    void draw();
    static EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* self);
    static EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* self);
    static EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void* self);
    static EM_BOOL onResize(int type, const EmscriptenUiEvent* e, void* self);
    static EM_BOOL onVisibility(int type, const EmscriptenVisibilityChangeEvent* e, void* self);

    Engine& engine_;
    WebOptions options_;
    std::function<void(gl::Painter&)> overlay_;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
    std::unique_ptr<gl::Renderer> renderer_;
    bool focus_ = true;
    int drawableWidth_ = 1, drawableHeight_ = 1;
    double last_ = 0;   // milliseconds, the previous frame's start
    FramePacer pacer_;  // the browser does not tell the display's rate: it is learnt
};

}  // namespace engine::web
