#pragma once

// The desktop window. xmaspark has it; xmaspark-headless is built without it, so that a headless
// run neither links nor loads a window, sound or GL library.

namespace engine {
class Engine;
class Store;
}  // namespace engine
namespace sdk::sim {
class Simulator;
}
struct Options;
struct RunInputs;

// Whether this program has the window.
bool windowBuilt();

// A person plays in the window, or a scenario's frames are drawn as they run; the exit status.
int playInWindow(engine::Engine& engine, sdk::sim::Simulator& sim, engine::Store& store,
                 const Options& o, RunInputs& in);
