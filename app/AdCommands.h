#pragma once

namespace engine::headless {
class ScenarioRunner;
}

namespace sdk::sim {
class Simulator;
}

// Registers the scenario's ad commands (docs/scenarios.md): ads, viewer, expect-ad,
// expect-request and gate.
void addAdCommands(engine::headless::ScenarioRunner& runner, sdk::sim::Simulator& sim);
