#pragma once

// What every scene test does with an engine: build scenes in code, step frames, count log lines.
// The fixtures of the layers (tests/ads/AdKitScene.h, tests/ads/mediation/MediationFixture.h,
// tests/game/shell/ShellTestKit.h, tests/game/play/park.h) build on it.

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/scene_io/Registry.h"
#include "engine/scene_io/SceneLoader.h"

namespace harness {

constexpr double kStep = 1.0 / 60;

// Steps `seconds` of frames at `step`, rounded to whole frames.
inline void run(engine::Engine& e, double seconds, double step = kStep) {
    for (long i = std::lround(seconds / step); i > 0; --i) e.step(step);
}

inline long countLines(engine::Engine& e, std::string_view line) {
    const auto& lines = e.log().lines();
    return std::count(lines.begin(), lines.end(), line);
}

// A scene of the build list made in code.
struct SceneInCode {
    int index;
    std::string name;
    std::function<void(engine::Engine&)> build;  // may be empty: an empty scene
};

inline void setScenes(engine::Engine& e, std::vector<SceneInCode> scenes) {
    std::vector<engine::SceneEntry> list;
    for (SceneInCode& s : scenes)
        list.push_back({s.index, std::move(s.name), [b = std::move(s.build)](engine::Engine& en) {
                            if (b) b(en);
                            return std::optional<std::string>();
                        }});
    e.scenes().setBuildList(std::move(list));
}

// Loads build index `index` and runs its first frame.
inline void open(engine::Engine& e, int index) {
    e.scenes().load(index);
    e.step(kStep);
}

// The game's own scene files, and one of them by name ("park": scenes/park.json).
inline const std::string kShippedScenes = XP_SOURCE_DIR "/scenes";
inline std::string shippedScene(std::string_view name) {
    return kShippedScenes + "/" + std::string(name) + ".json";
}

// Loads the shipped scene `name` as build index `index` with the game's loader and runs its
// first frame: the loader's error, or nothing.
inline std::optional<std::string> openShippedScene(engine::Engine& e, int index,
                                                   std::string_view name) {
    std::optional<std::string> error;
    setScenes(e,
              {{index, std::string(name), [&error, file = shippedScene(name)](engine::Engine& en) {
                    error = engine::loadScene(en, file);
                }}});
    open(e, index);
    return error;
}

// Runs the operation registered as `name` on `c`, as a button or a scenario does: the error
// text (also for an operation its type does not have), or nothing.
inline std::optional<std::string> runOperation(engine::Component& c, std::string_view name,
                                               const std::string& argument = "") {
    const engine::TypeInfo* type = engine::Registry::global().typeOf(c);
    const engine::OperationInfo* op = type ? type->operation(name) : nullptr;
    if (!op) return "no operation " + std::string(name);
    return op->invoke(c, argument);
}

}  // namespace harness
