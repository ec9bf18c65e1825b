#pragma once

#include <string>

#include "engine/backend/gl/Painter.h"

namespace engine {
class Engine;
}

// A short notice over the game for a few seconds after progress could not be saved. The store
// keeps every value, and the next save point (leaving the app, a reward, quitting) tries again;
// a save that reaches the file takes the notice down at once.
class SaveNotice {
  public:
    static constexpr const char* kText = "Progress could not be saved";  // English; key save.failed
    static constexpr double kSeconds = 4;
    static constexpr engine::Color kColour{0.55f, 0.1f, 0.1f, 1};

    explicit SaveNotice(engine::Engine& engine) : engine_(engine) {}

    void saveEnded(bool saved);
    void paint(engine::gl::Painter& painter) const;

  private:
    engine::Engine& engine_;
    double until_ = 0;  // unscaled game time; the pause menu stops no notice
    std::string text_;  // in the player's language
};
