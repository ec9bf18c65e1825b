/*
 * Teaches a scenario runner the commands that steer and check simulated ads. Each command works in
 * two stages: a parser turns the words of a line into a value and rejects bad ones, and the step
 * it returns carries that value and acts when it is run. The steps hold the simulator and the
 * engine by reference, so both must outlive them.
 */
#include "app/AdCommands.h"

#include <stdexcept>

#include "ads/mediation/ParentalGate.h"
#include "engine/backend/headless/ScenarioRunner.h"
#include "engine/core/Engine.h"
#include "sdk/sim/ScenarioCommands.h"
#include "sdk/sim/Simulator.h"

using engine::headless::CommandParser;
using engine::headless::ScenarioError;
using engine::headless::Step;
using engine::headless::StepResult;

namespace {

// The sdk side reports a bad line as std::invalid_argument; the runner wants ScenarioError.
template <class Parse>
CommandParser checked(Parse parse) {
    // The parser is copied into the wrapper, which can therefore outlive this call. Only errors
    // raised while parsing are translated; an exception thrown later by the returned step passes
    // through unchanged.
    return [parse](const std::vector<std::string>& args) -> Step {
        try {
            return parse(args);
        } catch (const std::invalid_argument& e) {
            throw ScenarioError(e.what());
        }
    };
}

}  // namespace

void addAdCommands(engine::headless::ScenarioRunner& runner, sdk::sim::Simulator& sim) {
    // The parsed command is captured by value, since the argument list may be gone when the step
    // runs. Nothing reaches the simulator during parsing.
    runner.addCommand("ads", checked([&sim](const std::vector<std::string>& args) -> Step {
                          const auto command = sdk::sim::QueueOutcomes::parse(args);
                          return [&sim, command] {
                              command.apply(sim);
                              return StepResult{};
                          };
                      }));
    runner.addCommand("viewer", checked([&sim](const std::vector<std::string>& args) -> Step {
                          const auto viewer = sdk::sim::Viewer::parse(args);
                          return [&sim, viewer] {
                              sim.setViewer(viewer);
                              return StepResult{};
                          };
                      }));
    // An empty result from the check means the expectation holds, so the step succeeds with an
    // empty message; otherwise the text found there becomes the step's failure message.
    runner.addCommand("expect-ad", checked([&sim](const std::vector<std::string>& args) -> Step {
                          const auto expect = sdk::sim::ExpectAd::parse(args);
                          return [&sim, expect] {
                              const auto failure = expect.check(sim);
                              return StepResult{!failure, failure.value_or("")};
                          };
                      }));
    engine::Engine& engine = runner.engine();
    // Throws ScenarioError itself, so it needs no wrapper.
    runner.addCommand("gate", [&engine](const std::vector<std::string>& args) -> Step {
        // The count is tested first, which keeps args[0] from being read on an empty list.
        if (args.size() != 1 || (args[0] != "pass" && args[0] != "fail"))
            throw ScenarioError("expected gate pass|fail");
        const bool pass = args[0] == "pass";
        return [&engine, pass] {
            // Looked up when the step runs, not when the line is parsed, because the gate may be
            // opened by an earlier step.
            ads::ParentalGate* gate = ads::openParentalGate(engine);
            if (!gate) return StepResult{false, "expected a parental gate up, found none"};
            pass ? gate->pass() : gate->fail();
            return StepResult{};
        };
    });
    runner.addCommand("expect-request",
                      checked([&sim](const std::vector<std::string>& args) -> Step {
                          const auto expect = sdk::sim::ExpectRequest::parse(args);
                          return [&sim, expect] {
                              const auto failure = expect.check(sim);
                              return StepResult{!failure, failure.value_or("")};
                          };
                      }));
}
