#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/backend/audio/Speaker.h"
#include "engine/backend/gl/Painter.h"

struct SDL_Window;

namespace engine {
class Engine;
}
namespace engine::gl {
class Renderer;
}

namespace engine::desktop {

struct DesktopOptions {
    int width = 1280, height = 720;
    std::string title;
    std::string font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    // The folder that relative image and font files of the scenes' assets are read from.
    std::filesystem::path assets;
    // When set, the frame at `screenshotAfter` seconds of unscaled game time is saved there as a
    // PNG and the run ends. Such a run steps at the fixed frame step as fast as it can, so that
    // the same run captures the same picture, and draws only that frame.
    std::filesystem::path screenshot;
    double screenshotAfter = 0;
    double frameStep = 1.0 / 60.0;
    audio::SpeakerOptions sound;
    // At the end, one line on standard error: frames shown, the mean time GL took to draw one
    // (each frame waits for GL to finish, so the time is GL's), and draw calls a frame.
    bool frameStats = false;
    // The 3D view's share of the window's width and height, held (a screenshot holds it at 1);
    // 0: steered by the measured frame times between a floor and 1.
    float drawScale = 0;
};

// The game in a window: SDL2 with an OpenGL 3.3 core context. Each shown frame draws the park's
// meshes from the current camera, the canvases, the GUI, the veils, the touch stick and then
// whatever the overlay painter paints (the ads). The window's events become the engine's raw
// input: the mouse's left button and each finger as pointers in pixels (down, move, up), WASD
// and the arrow keys as steering keys, Escape as the back key, focus changes, and a resize as the
// new screen size; the engine routes them. The scenes' audio sources play through the speaker; M
// mutes and unmutes it.
class Desktop {
  public:
    explicit Desktop(Engine& engine, DesktopOptions options = {});
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    // Opens the window; the line saying why it cannot be opened otherwise.
    std::optional<std::string> open();

    void setOverlayPainter(std::function<void(gl::Painter&)> painter) {
        overlay_ = std::move(painter);
    }

    // Runs frames until the window is closed, the game quits or the screenshot is taken.
    // Returns the exit status: 0, or 1 when a screenshot was asked for and not written.
    int run();

    // Shows a frame that someone else stepped (a scenario), reading the window's events first.
    // Returns false, after asking the game to quit, once the window is closed or the screenshot
    // is taken.
    bool present();

    // 1 when the screenshot asked for could not be written or was never due (the run ended
    // first), with the reason written to standard error once; else 0.
    int finish();

    std::uint32_t windowId() const;

  private:
    bool pump();
    void show();
    void keepToRate(double interval);
    void saveScreenshot(int width, int height);

    Engine& engine_;
    DesktopOptions options_;
    std::function<void(gl::Painter&)> overlay_;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::unique_ptr<gl::Renderer> renderer_;  // made once the context exists
    audio::Speaker speaker_;
    bool focus_ = true;
    bool started_ = false;  // SDL and its font renderer
    bool shotTaken_ = false;
    bool reported_ = false;
    std::optional<std::string> shotError_;
    double frameInterval_ = 1.0 / 60.0;
    std::uint64_t frameStart_ = 0;
    std::uint64_t framesShown_ = 0, drawCallsShown_ = 0;
    double scaleShown_ = 0;  // the draw scales of the frames shown, summed
    double drawingSeconds_ = 0;
    bool statsShown_ = false;
};

}  // namespace engine::desktop
