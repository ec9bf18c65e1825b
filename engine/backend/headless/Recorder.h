#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/EventObserver.h"

namespace engine {
class Engine;
}

namespace engine::headless {

// Writes a play, as it goes, as scenario lines that replay it: every event the engine is handed
// (pointers going down, moving and up as `finger` lines, the steering keys, the back key, focus,
// low-memory notices), the screen's size and the reachability when they change, and the length
// of every frame, a run of equal frames as one `step` line, with a `say` line at each scene
// change. The header and the closing expects are the owner's, through line().
class Recorder final : public EventObserver {
  public:
    // Takes one whole line, without its line end, at a time.
    using Write = std::function<void(std::string_view line)>;
    Recorder(Engine& engine, Write write);
    ~Recorder() override;  // stops observing the engine
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // Writes the frames not yet written, then the line.
    void line(std::string_view text);
    // Writes the frames not yet written.
    void flush();

    // Each frame run is written out at the latest once it covers this long, so that a play cut
    // short loses no more of its idle tail.
    static constexpr double kLongestRun = 600;

    void input(const Input::Event& event) override;
    void focus(bool focus) override;
    void lowMemory() override;
    void frame(double seconds) override;

  private:
    void pointer(const Input::Event& event);
    // Writes the screen's size and the reachability where they changed, then the event.
    void eventLine(std::string_view text);
    void noteChanges();

    Engine& engine_;
    Write write_;
    double runLength_ = 0;
    long runFrames_ = 0;
    bool started_ = false;
    float width_ = 0, height_ = 0;
    bool reachable_ = true;
    int scene_ = -1;
    std::vector<long> fingers_;  // the pointer down under each finger number, or kNone
};

}  // namespace engine::headless
