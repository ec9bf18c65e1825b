// Two runs of the game in one process, each an engine with its own simulator, stepped in turn.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/scene_io/SceneLoader.h"
#include "scenes/SceneIndex.h"
#include "tests/support/SceneHarness.h"
#include "tests/support/TestSimulator.h"

namespace {

// The game from its launch scene on the shipped build list, its simulator keeping the engine's
// time as the app connects it; with `noBanners` AdMob fills no banner.
struct GameRun {
    GameRun(std::uint64_t seed, bool noBanners)
        : e(engine::EngineConfig{.seed = seed}),
          sim(
              e, [this] { return e.app().internetReachable(); }, sdk::sim::Profile::builtIn(),
              seed) {
        using sdk::sim::Network, sdk::sim::Format;
        if (noBanners)
            sim.queue(Network::AdMob, Format::Banner,
                      sdk::sim::Outcome::parse(Network::AdMob, Format::Banner, "fail"),
                      sdk::sim::Simulator::kAlways);
        e.setBeforeDrain([this] { sim.advanceTo(e.time().unscaledTime()); });
        auto list = engine::readBuildList(harness::kShippedScenes + "/build.json");
        e.scenes().setBuildList(std::get<std::vector<engine::SceneEntry>>(std::move(list)));
        e.scenes().load(scenes::kLaunchScene);
    }
    ~GameRun() { e.clear(); }  // adapters go while the simulator still runs

    // What the run showed: its log, then what its networks were asked.
    std::vector<std::string> told() {
        std::vector<std::string> lines = e.log().lines();
        for (const std::string& line : sim.journal()) lines.push_back("sim: " + line);
        return lines;
    }

    engine::Engine e;
    TestSimulator sim;
};

constexpr int kFrames = 40 * 60;  // past the launch gate and into the menu's ads

std::vector<std::string> alone(std::uint64_t seed, bool noBanners) {
    GameRun run(seed, noBanners);
    for (int i = 0; i < kFrames; ++i) run.e.step(harness::kStep);
    return run.told();
}

}  // namespace

TEST(TwoRuns, SteppedInTurnEachPlaysAsItDoesAlone) {
    const std::vector<std::string> first = alone(1, false), second = alone(2, true);
    ASSERT_NE(first, second) << "the runs should differ";
    bool asked = false;
    for (const std::string& line : first) asked |= line.starts_with("sim: admob banner load");
    ASSERT_TRUE(asked) << "the run should have reached the ads";

    GameRun one(1, false), two(2, true);
    for (int i = 0; i < kFrames; ++i) {
        one.e.step(harness::kStep);
        two.e.step(harness::kStep);
    }
    EXPECT_EQ(one.told(), first);
    EXPECT_EQ(two.told(), second);
}
