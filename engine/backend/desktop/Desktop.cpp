/*
 * Runs the game in an SDL window: pump() turns window events into engine input, the engine steps,
 * the speaker follows the stepped scene, and show() draws and swaps. open() must succeed before
 * any frame is run. Frames come either from run(), which steps the engine itself, or from
 * present(), for a caller that has already stepped it. Both share frameStart_, the counter value
 * from which a frame's length and the wait for the display's rate are measured. A screenshot run
 * uses the same path with a fixed step and without the wait, and finish() turns its outcome into
 * the exit status.
 */
#include "engine/backend/desktop/Desktop.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <iostream>

#include "engine/backend/desktop/Png.h"
#include "engine/backend/desktop/SdlFont.h"
#include "engine/backend/gl/Renderer.h"
#include "engine/core/Engine.h"
#include "engine/time/FramePacer.h"

namespace engine::desktop {

namespace {

constexpr double kLongestFrame = 0.25;  // seconds; a longer stall counts as this much

// Reads SDL's last error, so it must be called before any other SDL call can replace it. SDL_ttf
// reports through the same error text.
std::string sdlError(const std::string& what) {
    return "desktop: " + what + " (" + SDL_GetError() + ")";
}

// Scancodes name places on the keyboard, not letters, so WASD keeps its shape on other layouts: on
// a French keyboard the same four keys are labelled ZQSD.
std::optional<SteerKey> steerKey(SDL_Scancode code) {
    switch (code) {
        case SDL_SCANCODE_A:
        case SDL_SCANCODE_LEFT:
            return SteerKey::Left;
        case SDL_SCANCODE_D:
        case SDL_SCANCODE_RIGHT:
            return SteerKey::Right;
        case SDL_SCANCODE_W:
        case SDL_SCANCODE_UP:
            return SteerKey::Up;
        case SDL_SCANCODE_S:
        case SDL_SCANCODE_DOWN:
            return SteerKey::Down;
        default:
            return std::nullopt;
    }
}

}  // namespace

// speaker_ is built from options_, which works because options_ is declared before it in the
// class.
Desktop::Desktop(Engine& engine, DesktopOptions options)
    : engine_(engine), options_(std::move(options)), speaker_(options_.sound) {}

Desktop::~Desktop() {
    // The opener calls SDL, so it is taken out of the app, which may outlive this window, before
    // SDL shuts down.
    engine_.app().setUrlOpener({});
    renderer_.reset();  // while the context still exists
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (started_) {
        TTF_Quit();
        SDL_Quit();
    }
}

std::optional<std::string> Desktop::open() {
    // The program catches its stop signals itself, all of them alike (SDL would turn only
    // SIGINT and SIGTERM into a quit).
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return sdlError("cannot start the video system");
    if (TTF_Init() != 0) {
        // The text is taken before SDL_Quit(), which may clear it. started_ is still false here,
        // so the destructor will not quit a second time.
        const std::string error = sdlError("cannot start the font renderer");
        SDL_Quit();
        return error;
    }
    // From here on the destructor cleans up, so the failures below can simply return.
    started_ = true;
    // The attributes count only for windows and contexts created after them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    window_ =
        SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         options_.width, options_.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    if (!window_) return sdlError("cannot open a window");
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) return sdlError("no OpenGL 3.3 core context");
    // A driver may refuse to sync. That is no failure: show() then waits out the rest of the frame
    // itself.
    SDL_GL_SetSwapInterval(1);

    renderer_ = std::make_unique<gl::Renderer>();
    if (auto error = renderer_->init({.lookup = SDL_GL_GetProcAddress,
                                      .readImage = readPng,
                                      .openFont = openSdlFont,
                                      .defaultFont = options_.font,
                                      .assets = options_.assets}))
        return "desktop: " + *error;

    // Missing sound is reported but does not stop the window from opening.
    if (auto error = speaker_.open()) std::cerr << *error << '\n';

    SDL_DisplayMode mode{};
    // SDL gives a rate of 0 when it does not know it; the default of 1/60 s then stays.
    if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0)
        frameInterval_ = 1.0 / mode.refresh_rate;
    renderer_->drawScale().setBudget(frameInterval_);
    // A screenshot is the picture at full size, the same on every machine.
    renderer_->drawScale().fix(options_.screenshot.empty() ? options_.drawScale : 1.0f);
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    engine_.setScreenSize(static_cast<float>(w), static_cast<float>(h));
    // Starts the clock, so the first measured frame does not count the time spent opening.
    frameStart_ = SDL_GetPerformanceCounter();
    // The system's browser (xdg-open on Linux).
    engine_.app().setUrlOpener([](const std::string& url) {
        if (SDL_OpenURL(url.c_str()) != 0)
            std::cerr << sdlError("cannot open " + engine::shortEscaped(url)) << '\n';
    });
    return std::nullopt;
}

std::uint32_t Desktop::windowId() const {
    return window_ ? SDL_GetWindowID(window_) : 0;
}

// Only translates: the engine routes every press and combines keys and the touch stick.
bool Desktop::pump() {
    Input& input = engine_.input();
    const float w = engine_.screenWidth(), h = engine_.screenHeight();
    bool open = true;
    SDL_Event e;
    // Empties the queue even after a close request, so key and pointer releases behind it still
    // reach the engine.
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                open = false;
                break;
            case SDL_WINDOWEVENT:
                // The close request itself: SDL's quit event follows it only for the last
                // window, and only while SDL's quit hint allows.
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                    open = false;
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                           e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    const bool focus = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
                    // Reports changes only. focus_ starts as true, so the focus a new window gains
                    // at its start is not reported.
                    if (focus != focus_) engine_.app().reportFocus(focus_ = focus);
                } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    engine_.setScreenSize(static_cast<float>(e.window.data1),
                                          static_cast<float>(e.window.data2));
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Touches arrive as finger events too; their mouse copies are left out.
                if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID)
                    break;
                if (e.type == SDL_MOUSEBUTTONDOWN)
                    input.pointerDown(static_cast<float>(e.button.x),
                                      static_cast<float>(e.button.y), Input::kMouse);
                else
                    input.pointerUp(static_cast<float>(e.button.x), static_cast<float>(e.button.y),
                                    Input::kMouse);
                break;
            case SDL_FINGERDOWN:
                // SDL gives finger positions as shares of the window from 0 to 1: 0.25 across a
                // window 1280 wide is 320.
                input.pointerDown(e.tfinger.x * w, e.tfinger.y * h,
                                  static_cast<long>(e.tfinger.fingerId));
                break;
            case SDL_FINGERMOTION:
                input.pointerMove(e.tfinger.x * w, e.tfinger.y * h,
                                  static_cast<long>(e.tfinger.fingerId));
                break;
            case SDL_FINGERUP:
                input.pointerUp(e.tfinger.x * w, e.tfinger.y * h,
                                static_cast<long>(e.tfinger.fingerId));
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // A held key sends repeats, which would otherwise go back again and again or flip
                // the mute on and off.
                if (e.key.repeat) break;
                // Escape and M go by the key's meaning in the user's layout, unlike the steering
                // keys, which go by place.
                if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE) input.back();
                if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_m) speaker_.toggleMute();
                if (auto key = steerKey(e.key.keysym.scancode)) {
                    if (e.type == SDL_KEYDOWN)
                        input.keyDown(*key);
                    else
                        input.keyUp(*key);
                }
                break;
            default:
                break;
        }
    }
    return open;
}

// Draws, times and swaps the frame that was just stepped, or skips it when it need not be seen.
// The frame's start must already be in frameStart_, since the waits count from there.
void Desktop::show() {
    if (!options_.screenshot.empty()) {
        // A screenshot run draws only the frame it saves: the ones before leave nothing in it.
        const bool due = !shotTaken_ && engine_.time().unscaledTime() >=
                                            options_.screenshotAfter - options_.frameStep / 2;
        // Leaves without swap or wait, so a screenshot run gets to its frame as fast as the engine
        // can step.
        if (!due) return;
    } else if (SDL_GetWindowFlags(window_) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) {
        // Not drawn: a swap of a window no one sees may wait until it is shown again, and the
        // events with it, a close request among them.
        keepToRate(frameInterval_ > 0 ? frameInterval_ : 1.0 / 60);
        return;
    }
    int dw = 0, dh = 0;
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    const std::uint64_t drawStart = SDL_GetPerformanceCounter();
    renderer_->draw(engine_, dw, dh, overlay_);
    if (options_.frameStats) {
        // GL only queues the drawing; waiting for it to finish makes the clock cover the work
        // itself.
        renderer_->gl().Finish();
        drawingSeconds_ += static_cast<double>(SDL_GetPerformanceCounter() - drawStart) /
                           static_cast<double>(SDL_GetPerformanceFrequency());
        ++framesShown_;
        drawCallsShown_ += static_cast<std::uint64_t>(renderer_->drawCalls());
        scaleShown_ += renderer_->drawScale().scale();
    }
    // Read before the swap, after which the back buffer's content is undefined.
    if (!options_.screenshot.empty()) saveScreenshot(dw, dh);
    SDL_GL_SwapWindow(window_);

    if (options_.screenshot.empty()) keepToRate(frameInterval_);
}

// Keeps to the display's rate when the swap does not wait for it (no display sync).
void Desktop::keepToRate(double interval) {
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart_) /
                         static_cast<double>(SDL_GetPerformanceFrequency());
    // The test also keeps a negative rest from being cast to an unsigned number. With 10 of 16.67
    // ms spent it sleeps 6: the fraction is dropped, so the request is never longer than the rest.
    if (spent < interval) SDL_Delay(static_cast<Uint32>((interval - spent) * 1000));
}

void Desktop::saveScreenshot(int width, int height) {
    // Set even if the write below fails: the run ends after one try, and finish() reports the
    // error.
    shotTaken_ = true;
    gl::Image image{width, height,
                    std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
    renderer_->gl().PixelStorei(GL_PACK_ALIGNMENT, 1);
    renderer_->gl().ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // GL reads bottom row first.
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    // Swaps rows from both ends towards the middle. With 5 rows, 0 and 1 change places with 4 and
    // 3, and row 2 stays.
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(image.rgba.begin() + static_cast<std::ptrdiff_t>(y * row),
                         image.rgba.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                         image.rgba.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * row));
    for (std::size_t i = 3; i < image.rgba.size(); i += 4)
        image.rgba[i] = 255;  // the window is opaque
    shotError_ = writePng(options_.screenshot, image);
}

// The time between two passes is measured at one point, after the events, so it spans a whole
// frame with its drawing and waiting.
int Desktop::run() {
    const auto frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    FramePacer pacer(frameInterval_, kLongestFrame);
    while (pump()) {
        const std::uint64_t now = SDL_GetPerformanceCounter();
        const double measured = static_cast<double>(now - frameStart_) / frequency;
        frameStart_ = now;
        // The draw scale gets the raw time, while the engine gets the pacer's, so a stall still
        // counts in full as a slow frame.
        renderer_->drawScale().frame(measured);
        engine_.step(options_.screenshot.empty() ? pacer.next(measured) : options_.frameStep);
        // Leaves before sound and drawing, so nothing is shown of a game that has quit.
        if (engine_.app().quitRequested()) break;
        speaker_.update(engine_, engine_.time().unscaledFrameSeconds());
        show();
        if (shotTaken_) break;
    }
    return finish();
}

// The engine was stepped before this call, so the clock is read at the end: a frame runs from one
// present() to the next and includes the caller's step.
bool Desktop::present() {
    const bool open = pump();
    speaker_.update(engine_, engine_.time().unscaledFrameSeconds());
    show();
    const std::uint64_t now = SDL_GetPerformanceCounter();
    renderer_->drawScale().frame(static_cast<double>(now - frameStart_) /
                                 static_cast<double>(SDL_GetPerformanceFrequency()));
    frameStart_ = now;
    if (open && !shotTaken_) return true;
    engine_.app().quit();
    return false;
}

// May be called more than once: the statistics and the error are each printed the first time only,
// and the status stays the same.
int Desktop::finish() {
    if (options_.frameStats && framesShown_ > 0 && !std::exchange(statsShown_, true)) {
        const double frames = static_cast<double>(framesShown_);
        // 120 frames drawn in 0.6 s give 5 ms for one and 200 a second.
        std::cerr << "frames " << framesShown_ << ": " << drawingSeconds_ * 1000 / frames
                  << " ms to draw one (" << frames / drawingSeconds_ << " a second), "
                  << static_cast<double>(drawCallsShown_) / frames << " draw calls a frame, 3D at "
                  << scaleShown_ / frames << " of the size on average\n";
    }
    if (options_.screenshot.empty()) return 0;
    if (!shotTaken_) {
        // The run ended too early. Recording this as a failed shot makes later calls return 1 as
        // well, with the same reason.
        shotTaken_ = true;
        shotError_ = options_.screenshot.string() + ": the run ended before " +
                     toText(options_.screenshotAfter) + " s; no screenshot taken";
    }
    if (!shotError_) return 0;
    if (!std::exchange(reported_, true)) std::cerr << *shotError_ << '\n';
    return 1;
}

}  // namespace engine::desktop
