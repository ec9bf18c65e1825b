#pragma once

#include <emscripten/html5.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend/audio/Speaker.h"
#include "engine/backend/gl/Painter.h"
#include "engine/core/Math.h"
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
    audio::SpeakerOptions sound;  // muted at the start, and who remembers a change
};

// The game in a web page: WebGL 2 on the page's canvas, one frame per animation frame of the
// browser, the engine's frame order unchanged. The canvas fills the page and follows resizes
// and turns of the phone, held upright or sideways alike. The page's events become the
// engine's raw input: each finger and the mouse's left button as pointers in CSS pixels (down,
// move, up), WASD and the arrow keys as steering keys, Escape as the back key (and so is the
// browser's back, the page keeping a history entry of its own), M as the mute key (as is the
// page's mute control), the page hidden or shown as focus changes, the browser going online or
// offline as the internet's reachability; the engine routes them. The scenes' sound plays through
// the window's speaker on the page's Web Audio. The picture is drawn at the screen's pixel density
// up to kMostPixelsPerPoint, and scaled up beyond.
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
    // Whether the browser says it is online.
    static bool online();

    // Drawn pixels per CSS pixel at most: a phone at 3x draws at 2x, which keeps the GUI's text
    // sharp at less than half the pixels.
    static constexpr double kMostPixelsPerPoint = 2.0;

    // The page's calls (Page.js): its back, its mute control, the browser's connectivity.
    void back();
    void toggleMute();
    void setReachable(bool reachable);
    // A press from the page's mirror of the controls (Tab to one, Enter or Space): a tap at the
    // middle of the control of that place in the list last mirrored.
    void press(int control);

  private:
    static void frame(void* self);
    void layout();
    void draw();
    // The controls the GUI draws now (canvas buttons, the GUI's buttons, a modal dialog's texts),
    // handed to the page when they change: it keeps an invisible, named, focusable element over
    // each (Page.js), so assistive technology and the keyboard reach them.
    void mirrorControls();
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
    audio::Speaker speaker_;
    bool focus_ = true;
    bool drawn_ = false;  // the first frame is on screen
    int drawableWidth_ = 1, drawableHeight_ = 1;
    double last_ = 0;                // milliseconds, the previous frame's start
    FramePacer pacer_;               // the browser does not tell the display's rate: it is learnt
    std::string mirror_, mirrored_;  // this frame's list of controls, the page's
    std::vector<Rect> listed_, pressable_;  // their rects, this frame's and the page's
};

}  // namespace engine::web
