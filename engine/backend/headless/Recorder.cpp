/*
 * Turns what the engine reports, events and frames alike, into scenario text while the play goes
 * on. Equal frames are just counted, in runLength_ and runFrames_, until something else has to be
 * written; line() flushes that count first, so the text keeps the order of play. Events go through
 * eventLine(), which puts a changed screen size or reachability ahead of them.
 */
#include "engine/backend/headless/Recorder.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Input.h"

namespace engine::headless {

namespace {

constexpr long kNone = -0x7fffffffL;  // a finger number not in use

}  // namespace

Recorder::Recorder(Engine& engine, Write write) : engine_(engine), write_(std::move(write)) {
    // The reachability at this moment is the starting point: a network line appears once it
    // differs from this.
    reachable_ = engine_.app().internetReachable();
    engine_.setObserver(this);
}

// Writes nothing: frames still being counted are lost unless the owner calls flush() or line()
// before.
Recorder::~Recorder() {
    engine_.setObserver(nullptr);
}

void Recorder::flush() {
    if (runFrames_ == 0) return;
    std::string text = "step " + toText(runLength_);
    if (runFrames_ > 1) text += " x" + std::to_string(runFrames_);
    runFrames_ = 0;
    write_(text);
}

void Recorder::line(std::string_view text) {
    flush();
    write_(text);
}

void Recorder::eventLine(std::string_view text) {
    noteChanges();
    line(text);
}

void Recorder::noteChanges() {
    // A resize comes before the events that followed it: their places are fractions of the
    // screen as it was then.
    const float w = engine_.screenWidth(), h = engine_.screenHeight();
    if (!started_ || w != width_ || h != height_)
        line("screen " + toText(width_ = w) + " " + toText(height_ = h));
    if (const bool reachable = engine_.app().internetReachable(); reachable != reachable_)
        line((reachable_ = reachable) ? "network on" : "network off");
    started_ = true;
}

void Recorder::input(const Input::Event& event) {
    using Kind = Input::Event::Kind;
    switch (event.kind) {
        case Kind::PointerDown:
        case Kind::PointerMove:
        case Kind::PointerUp:
            return pointer(event);
        case Kind::KeyDown:
        case Kind::KeyUp: {
            static const char* const kNames[] = {"left", "right", "up", "down"};
            return eventLine(std::string("key ") + kNames[static_cast<int>(event.key)] +
                             (event.kind == Kind::KeyDown ? " down" : " up"));
        }
        case Kind::Back:
            return eventLine("back");
    }
}

void Recorder::pointer(const Input::Event& event) {
    // Fingers are numbered from 0 by the lowest number free while they are down, so that the
    // lines read as a hand would (the mouse is a finger too).
    using Kind = Input::Event::Kind;
    auto held = std::find(fingers_.begin(), fingers_.end(), event.pointer);
    // Slots are reused but not removed, so a finger keeps its number while others lift: with 0 and
    // 1 down, lifting 0 leaves 1 as it is, and the next pointer becomes 0.
    if (held == fingers_.end()) {
        held = std::find(fingers_.begin(), fingers_.end(), kNone);
        if (held == fingers_.end()) held = fingers_.insert(fingers_.end(), kNone);
        *held = event.pointer;
    }
    const long finger = held - fingers_.begin();
    // Freed after its number was taken, so the up line still names the right finger.
    if (event.kind == Kind::PointerUp) *held = kNone;
    const double x = static_cast<double>(event.x) / engine_.screenWidth(),
                 y = static_cast<double>(event.y) / engine_.screenHeight();
    const char* what = event.kind == Kind::PointerDown   ? " down "
                       : event.kind == Kind::PointerMove ? " move "
                                                         : " up ";
    eventLine("finger " + std::to_string(finger) + what + toText(x) + " " + toText(y));
}

void Recorder::focus(bool focus) {
    eventLine(focus ? "focus on" : "focus off");
}

void Recorder::lowMemory() {
    eventLine("low-memory");
}

void Recorder::frame(double seconds) {
    // Read before noteChanges(), which sets started_. When a frame is the first thing recorded,
    // its scene is left for the next frame to announce.
    const bool first = !started_;
    noteChanges();  // the screen and the reachability as this frame starts
    if (const int scene = engine_.scenes().activeBuildIndex(); scene != scene_ && !first) {
        scene_ = scene;
        std::string name = engine_.scenes().activeName();
        // The name goes inside a quoted word on one line, so quotes, backslashes and control bytes
        // become underscores.
        for (char& c : name)
            if (c == '"' || c == '\\' || static_cast<unsigned char>(c) < ' ') c = '_';
        line("say \"scene " + std::to_string(scene) + (name.empty() ? "" : ": " + name) + "\"");
    }
    // The run is closed before this frame would take it past the limit: at 0.5 s a frame, 1200
    // frames make 600 s and the 1201st starts a new step line.
    if (runFrames_ > 0 && (seconds != runLength_ || (runFrames_ + 1) * runLength_ > kLongestRun))
        flush();
    runLength_ = seconds;
    ++runFrames_;
}

}  // namespace engine::headless
