#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/backend/headless/Recorder.h"

namespace engine {
class Engine;
class Store;
}  // namespace engine

// What a recorded play started with, as its replay needs it.
struct RecordingStart {
    std::uint64_t seed = 1;
    std::string audience;  // "" for the scenes' own setting
    std::string profile;   // as the replay finds it from the recording's folder; "" built in
    bool online = true;
    std::string region;  // "" for the profile's
    // A maker's own scenes (--scenes): the folder as the replay finds it from the recording's
    // folder, and each file's digest; none for the game's own.
    std::string scenes;
    std::vector<std::pair<std::string, std::string>> sceneDigests;
};

// A person's play written as a scenario that replays it headless (docs/scenarios.md, "Bug
// reports"): the header says what the play started with (its stored settings among it), the
// engine's recorder writes what happened, and finish() what the wallet and the chosen child
// were at the end. Made before the play's first frame.
class Recording {
  public:
    Recording(engine::Engine& engine, const engine::Store& store, const RecordingStart& start,
              engine::headless::Recorder::Write write);
    // The closing expects as of now, for a recording taken while the play goes on (the page).
    std::vector<std::string> closing() const;
    // Writes the frames not yet written, then the closing expects: the play has ended.
    void finish();
    // Writes the frames not yet written.
    void flush() { recorder_.flush(); }

  private:
    const engine::Store& store_;
    engine::headless::Recorder recorder_;
};
