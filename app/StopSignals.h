#pragma once

namespace engine {
class Application;
}

// SIGINT, SIGTERM and SIGHUP end a run as a clean quit does, headless or in the window: the game
// stops at the end of its frame and its progress is saved before the program exits. While this
// lives, a stop signal asks `app` to quit; the signals stay caught after it (a late one is only
// remembered, the run is ending anyway). A signal ignored when the program started (nohup)
// stays ignored.
class StopSignals {
  public:
    explicit StopSignals(engine::Application& app);
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The stop signal that came, or 0; and its name ("SIGTERM").
    static int caught();
    static const char* name(int signal);
};
