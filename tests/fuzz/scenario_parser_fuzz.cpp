#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/backend/headless/ScenarioRunner.h"
#include "engine/core/Engine.h"
#include "engine/registerEngineComponents.h"
#include "sdk/sim/ScenarioCommands.h"
#include "sdk/sim/Viewer.h"

namespace {

using engine::headless::ScenarioError;
using engine::headless::Step;
using Args = std::vector<std::string>;

// One short line, every control byte of the input escaped.
void checkLine(std::string_view line) {
    if (line.size() > 2000) std::abort();
    for (const char c : line)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) std::abort();
}

// The ad commands' words are the simulator's to check (the game adds them so, in
// app/AdCommands.cpp); a bad one is a bad line like any other.
template <class Parse>
engine::headless::CommandParser checked(Parse parse) {
    return [parse](const Args& args) -> Step {
        try {
            parse(args);
        } catch (const std::invalid_argument& e) {
            throw ScenarioError(e.what());
        }
        return {};
    };
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::registerEngineComponents();
    return 0;
}

// Any scenario text parses, or is refused with one short line; nothing of it runs.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Engine e;
    engine::headless::ScenarioRunner runner(e);
    runner.addCommand("ads", checked([](const Args& a) { sdk::sim::QueueOutcomes::parse(a); }));
    runner.addCommand("viewer", checked([](const Args& a) { sdk::sim::Viewer::parse(a); }));
    runner.addCommand("expect-ad", checked([](const Args& a) { sdk::sim::ExpectAd::parse(a); }));
    runner.addCommand("expect-request",
                      checked([](const Args& a) { sdk::sim::ExpectRequest::parse(a); }));
    try {
        runner.parseText("fuzz.scenario", std::string(reinterpret_cast<const char*>(data), size));
    } catch (const ScenarioError& error) {
        checkLine(error.what());
    }
    return 0;
}
