/*
 * Runs the engine inside a browser page. open() makes the WebGL context, the renderer and the
 * event callbacks, and must succeed before run() hands frame() to the browser. Each frame steps
 * the engine, updates the sound, draws, and tells the page which controls are on screen. Browser
 * events and the page's exported calls arrive between frames and are passed on to the engine's
 * input and app state or to the speaker. Sizes and pointers are in CSS pixels for the engine,
 * while the canvas itself may hold more pixels.
 */
#include "engine/backend/web/Web.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <map>
#include <string>

#include "engine/backend/gl/Renderer.h"
#include "engine/backend/web/StbFont.h"
#include "engine/backend/web/StbImage.h"
#include "engine/core/Engine.h"
#include "engine/gui/Gui.h"
#include "engine/gui/Strings.h"
#include "engine/gui/Ui.h"

namespace engine::web {

namespace {

constexpr double kLongestFrame = 0.25;  // seconds; a longer stall counts as this much
constexpr const char* kCanvas = "#canvas";

// Set by run() and cleared by the destructor; outside that time the exported calls below do
// nothing.
Web* live = nullptr;  // the page's game, for the page's calls

void* lookup(const char* name) {
    return emscripten_webgl_get_proc_address(name);
}

}  // namespace

extern "C" {
// The C linkage keeps the name plain for JavaScript, and the keepalive mark keeps the linker from
// dropping a function that no C++ code calls.
EMSCRIPTEN_KEEPALIVE void xp_web_back() {
    if (live) live->back();
}
EMSCRIPTEN_KEEPALIVE void xp_web_toggle_mute() {
    if (live) live->toggleMute();
}
EMSCRIPTEN_KEEPALIVE void xp_web_press(int control) {
    if (live) live->press(control);
}
EMSCRIPTEN_KEEPALIVE void xp_web_reachable(int reachable) {
    if (live) live->setReachable(reachable != 0);
}
}

// The speaker is built from options_, not from the parameter, which has been moved from by then.
// That relies on options_ being declared before speaker_ in the class.
Web::Web(Engine& engine, WebOptions options)
    : engine_(engine),
      options_(std::move(options)),
      speaker_(options_.sound),
      pacer_(0, kLongestFrame) {}

Web::~Web() {
    engine_.app().setUrlOpener({});
    // Another Web may have taken over the page's calls since; its pointer must stay.
    if (live == this) live = nullptr;
    renderer_.reset();  // while the context still exists
    if (context_) emscripten_webgl_destroy_context(context_);
}

std::optional<std::string> Web::open() {
    EmscriptenWebGLContextAttributes attributes;
    // Fills in the defaults first, so it has to come before the fields set below.
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.antialias = EM_FALSE;
    context_ = emscripten_webgl_create_context(kCanvas, &attributes);
    if (context_ <= 0) return "web: this browser offers no WebGL 2";
    // The renderer's GL calls go to the current context, so this comes before its init.
    emscripten_webgl_make_context_current(context_);

    renderer_ = std::make_unique<gl::Renderer>();
    // The renderer gets its file readers from here: PNG images and fonts through stb, GL functions
    // through the browser's lookup.
    if (auto error = renderer_->init({.lookup = lookup,
                                      .readImage = readImage,
                                      .openFont = openStbFont,
                                      .defaultFont = options_.font,
                                      .assets = options_.assets}))
        return "web: " + *error;

    emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, onTouch);
    emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, onMouse);
    emscripten_set_mouseup_callback(kCanvas, this, EM_TRUE, onMouse);
    // Keys are heard on the window, so the canvas needs no keyboard focus.
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onResize);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, onVisibility);
    // No resize event announces the first size, so it is taken here, before the first frame.
    layout();
    // A new tab that cannot reach back into the game's page.
    engine_.app().setUrlOpener([](const std::string& url) {
        EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, url.c_str());
    });
    return std::nullopt;
}

// The browser holds the raw this pointer after the call returns, so the object must outlive the
// main loop.
void Web::run() {
    live = this;
    EM_ASM(Module.pageStarted());
    // The page's own names, and its language for screen readers, follow the player's.
    const Strings& strings = engine::strings(engine_);
    const std::string title = strings.text("launch.title", "Christmas Park"),
                      sound = strings.text("menu.sound", "Sound");
    EM_ASM({ Module.speak(UTF8ToString($0), UTF8ToString($1), UTF8ToString($2)); },
           strings.language().c_str(), title.c_str(), sound.c_str());
    EM_ASM(Module.showMuted($0), speaker_.muted());
    // Taken last, so that the time spent starting the page does not count towards the first frame.
    last_ = emscripten_get_now();
    // 0 frames per second: one frame per animation frame; the call returns to the page.
    emscripten_set_main_loop_arg(frame, this, 0, EM_FALSE);
}

void Web::frame(void* self) {
    Web& web = *static_cast<Web*>(self);
    const double now = emscripten_get_now();
    // Milliseconds to seconds: 16 ms gives 0.016. The renderer's draw scale is told this measured
    // time, the engine the one the pacer makes of it.
    const double measured = (now - web.last_) / 1000.0;
    web.last_ = now;
    web.renderer_->drawScale().frame(measured);
    web.engine_.step(web.pacer_.next(measured));
    // Follows the step, so the speaker works from the state of this frame.
    web.speaker_.update(web.engine_, web.engine_.time().unscaledFrameSeconds());
    // A quit ends the loop before drawing, so the last picture stays as the previous frame left
    // it.
    if (web.engine_.app().quitRequested()) {
        emscripten_cancel_main_loop();
        EM_ASM(Module.pageEnded());
        return;
    }
    web.draw();
    web.mirrorControls();
    if (!web.drawn_) {
        web.drawn_ = true;
        EM_ASM(Module.firstFrame());
        // Opening the sound takes a browser some 50 ms: after the first picture, not before.
        if (auto error = web.speaker_.open()) std::cerr << *error << '\n';
    }
}

void Web::back() {
    engine_.input().back();
}

void Web::press(int control) {
    // The number comes from the page and may be out of range, as any number is before the first
    // list was sent.
    if (control < 0 || control >= static_cast<int>(pressable_.size())) return;
    // Looked up in the list the page was last given, not in the one being collected, since the
    // page counts by the former. Texts take up numbers too.
    const Rect& r = pressable_[static_cast<std::size_t>(control)];
    // The middle of the rect: x 100, y 20, width 50 and height 30 are tapped at (125, 35).
    const float x = r.x + r.width / 2, y = r.y + r.height / 2;
    engine_.input().pointerDown(x, y, Input::kMouse);
    engine_.input().pointerUp(x, y, Input::kMouse);
}

// Writes the screen's size on the first line and then one line per entry: kind, rect, name. A
// button "Play" at (10, 20), 100 by 40, reads "b 10 20 100 40 Play". The text doubles as the test
// for a change, and listed_ gathers the exact rects in the same order.
void Web::mirrorControls() {
    const float w = engine_.screenWidth(), h = engine_.screenHeight();
    mirror_.clear();
    listed_.clear();
    auto number = [&](float v) { (mirror_ += std::to_string(std::lround(v))) += ' '; };
    number(w), number(h), mirror_ += '\n';
    auto add = [&](char kind, const Rect& r, std::string_view name) {
        // A nameless entry is left out of both the text and the rects, so the two keep the same
        // numbering.
        if (name.empty()) return;
        listed_.push_back(r);
        (mirror_ += kind) += ' ';
        number(r.x), number(r.y), number(r.width), number(r.height);
        // A line break ends an entry, so one inside a name has to become a space.
        for (const char c : name) mirror_ += c == '\n' ? ' ' : c;
        mirror_ += '\n';
    };
    // A modal dialog takes every press, and a full-screen ad covers the game: only what still
    // answers is listed.
    const bool modal = engine_.gui().modal() != nullptr;
    // The texts of a dialog, panel or screen that is up (the rate-us question, a panel's title),
    // read before the answers.
    auto texts = [&](auto&& self, const Object& o) -> void {
        // An inactive object hides everything below it as well.
        if (!o.active()) return;
        for (const auto& c : o.components())
            if (const auto* t = dynamic_cast<const UiText*>(c.get()); t && t->enabled())
                add('t', t->pixels(w, h), t->text);
        for (const Object* child : o.children()) self(self, *child);
    };
    // Canvas texts and buttons lie beneath a modal dialog or a covering ad, so either one leaves
    // them out.
    if (!modal && !engine_.input().covered()) {
        for (const Canvas* canvas : engine_.dialogs().items())
            if (canvas->enabled()) texts(texts, canvas->object());
        for (const UiButton* b : engine_.buttons().items())
            add('b', b->pixels(w, h), b->label.empty() ? b->object().name() : b->label);
    }
    if (!engine_.input().covered() || modal)
        for (const GuiDrawItem& item : engine_.gui().drawList()) {
            // While a dialog is up, only its own items pass. Labels are listed for a dialog alone,
            // buttons in both cases.
            if (modal && !item.modal) continue;
            if (item.kind == GuiDrawItem::Kind::Button)
                add('b', item.rect, item.text.empty() ? item.name : item.text);
            else if (item.kind == GuiDrawItem::Kind::Label && item.modal)
                add('t', item.rect, item.text);
        }
    // An unchanged list costs no call into the page. The numbers are rounded, so a move too small
    // to change them sends nothing, and presses go on using the earlier rects.
    if (mirror_ == mirrored_) return;
    // The text and the rects are replaced together, just before the page hears of them; otherwise
    // a number from the page could pick the wrong control.
    mirrored_ = mirror_;
    pressable_ = listed_;
    EM_ASM({ Module.mirror(UTF8ToString($0)); }, mirrored_.c_str());
}

void Web::toggleMute() {
    speaker_.toggleMute();
    // The page shows the state the speaker reports after the change, so the two cannot drift
    // apart.
    EM_ASM(Module.showMuted($0), speaker_.muted());
}

void Web::setReachable(bool reachable) {
    engine_.app().setInternetReachable(reachable);
}

bool Web::online() {
    // Browsers answer false only when they know of no connection; true does not prove that a
    // server can be reached.
    return EM_ASM_INT(return navigator.onLine ? 1 : 0) != 0;
}

void Web::draw() {
    renderer_->draw(engine_, drawableWidth_, drawableHeight_, overlay_);
}

void Web::layout() {
    double width = 0, height = 0;
    emscripten_get_element_css_size("#page", &width, &height);
    // A hidden or collapsed page element can measure 0; one pixel at least keeps the sizes below
    // from being zero.
    width = std::max(width, 1.0), height = std::max(height, 1.0);
    emscripten_set_element_css_size(kCanvas, width, height);
    // A 390 by 844 page at ratio 3 is held to 2 and gets a 780 by 1688 canvas, while the engine
    // still sees 390 by 844. A ratio below 1, as when zoomed out, counts as 1.
    const double ratio = std::clamp(emscripten_get_device_pixel_ratio(), 1.0, kMostPixelsPerPoint);
    drawableWidth_ = static_cast<int>(std::lround(width * ratio));
    drawableHeight_ = static_cast<int>(std::lround(height * ratio));
    emscripten_set_canvas_element_size(kCanvas, drawableWidth_, drawableHeight_);
    engine_.setScreenSize(static_cast<float>(width), static_cast<float>(height));
}

// The page's events are only translated: the engine routes every press and combines keys and
// the touch stick.
EM_BOOL Web::onTouch(int type, const EmscriptenTouchEvent* e, void* self) {
    Input& input = static_cast<Web*>(self)->engine_.input();
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The event lists fingers that are merely resting too; without this check they would be
        // pressed again when another finger lands.
        if (!t.isChanged) continue;
        const auto x = static_cast<float>(t.targetX), y = static_cast<float>(t.targetY);
        // The identifier stays the same from touch to release, so the engine can tell the fingers
        // apart.
        const long finger = t.identifier;
        switch (type) {
            case EMSCRIPTEN_EVENT_TOUCHSTART:
                input.pointerDown(x, y, finger);
                break;
            case EMSCRIPTEN_EVENT_TOUCHMOVE:
                input.pointerMove(x, y, finger);
                break;
            default:  // end or cancel: the finger has left
                input.pointerUp(x, y, finger);
                break;
        }
    }
    return EM_TRUE;  // no mouse copies of the touches, no scrolling or zooming
}

EM_BOOL Web::onMouse(int type, const EmscriptenMouseEvent* e, void* self) {
    // Other buttons are left to the browser, its context menu among them.
    if (e->button != 0) return EM_FALSE;
    Input& input = static_cast<Web*>(self)->engine_.input();
    const auto x = static_cast<float>(e->targetX), y = static_cast<float>(e->targetY);
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN)
        input.pointerDown(x, y, Input::kMouse);
    else
        input.pointerUp(x, y, Input::kMouse);
    return EM_TRUE;
}

EM_BOOL Web::onKey(int type, const EmscriptenKeyboardEvent* e, void* self) {
    Web& web = *static_cast<Web*>(self);
    // The code names the key's place, not its letter, so steering keeps its shape on other
    // layouts: on a French keyboard "KeyW" is the key marked Z.
    const std::string code = e->code;
    if (code == "Escape") {
        // A held key repeats its keydown; only the first counts. The release is consumed as well
        // but does nothing.
        if (type == EMSCRIPTEN_EVENT_KEYDOWN && !e->repeat) web.back();
        return EM_TRUE;
    }
    if (code == "KeyM") {
        if (type == EMSCRIPTEN_EVENT_KEYDOWN && !e->repeat) web.toggleMute();
        return EM_TRUE;
    }
    static const std::map<std::string, SteerKey> steering = {
        {"KeyW", SteerKey::Up},    {"ArrowUp", SteerKey::Up},
        {"KeyA", SteerKey::Left},  {"ArrowLeft", SteerKey::Left},
        {"KeyS", SteerKey::Down},  {"ArrowDown", SteerKey::Down},
        {"KeyD", SteerKey::Right}, {"ArrowRight", SteerKey::Right}};
    const auto key = steering.find(code);
    if (key == steering.end()) return EM_FALSE;  // the page's own keys keep working
    // The key is already down for the engine, but the repeat is still consumed so that arrow keys
    // do not scroll the page.
    if (e->repeat) return EM_TRUE;
    if (type == EMSCRIPTEN_EVENT_KEYDOWN)
        web.engine_.input().keyDown(key->second);
    else
        web.engine_.input().keyUp(key->second);
    return EM_TRUE;
}

EM_BOOL Web::onResize(int, const EmscriptenUiEvent*, void* self) {
    static_cast<Web*>(self)->layout();
    return EM_FALSE;
}

EM_BOOL Web::onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* self) {
    Web& web = *static_cast<Web*>(self);
    const bool focus = !e->hidden;
    // Only a real change is passed on; a repeated report would otherwise run an extra frame.
    if (focus == web.focus_) return EM_FALSE;
    web.engine_.app().reportFocus(web.focus_ = focus);
    if (!focus) {
        // A hidden page gets no animation frames, and a phone may end it without warning:
        // the game hears of the change in a frame of its own now.
        frame(self);
    }
    return EM_FALSE;
}

void Web::persist() {
    EM_ASM(Module.persist());
}

}  // namespace engine::web
