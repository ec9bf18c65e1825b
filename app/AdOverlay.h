#pragma once

#include <string>

#include "engine/backend/gl/Painter.h"
#include "sdk/sim/Profile.h"

namespace engine {
class Engine;
}
namespace sdk::sim {
class Simulator;
}

// Paints what the simulated ads put on screen, over the game in the window: each banner as a
// strip in its network's colour with the network's name (and "Test Ad" in test mode), and a
// full-screen ad as a panel with its network and format, the skip control while a skip is
// offered and the close control once the ad has played (a countdown to it until then; for a
// rewarded ad, the seconds left to the reward), its text growing with the GUI on large screens.
// While the parental gate is up it paints nothing: the gate shows alone. The person's taps reach
// the simulator through the engine's input, like the headless viewer's. AppLovin's mediation
// debugger is a panel listing the three networks with the loaded flags of their adapters on the
// ad host.
class AdOverlay {
  public:
    AdOverlay(engine::Engine& engine, const sdk::sim::Simulator& sim, sdk::sim::Profile profile)
        : engine_(engine), sim_(sim), profile_(std::move(profile)) {}

    void paint(engine::gl::Painter& painter) const;

  private:
    void paintDebugger(engine::gl::Painter& painter) const;
    std::string latestRequest(sdk::sim::Network network) const;

    engine::Engine& engine_;
    const sdk::sim::Simulator& sim_;
    const sdk::sim::Profile profile_;
};
