/*
 * Reads the shipped build list and checks that each scene constant used in code leads to the scene
 * of the expected name.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "engine/scene_io/SceneLoader.h"
#include "scenes/SceneIndex.h"
#include "tests/support/SceneHarness.h"

namespace {

// Code loads scenes by these numbers; the build list must put the named scene at each.
TEST(SceneIndex, NamesTheScenesOfTheBuildList) {
    auto read = engine::readBuildList(harness::kShippedScenes + "/build.json");
    // The reader returns either the list or an error text; stopping here keeps the std::get below
    // from throwing.
    ASSERT_TRUE(std::holds_alternative<std::vector<engine::SceneEntry>>(read))
        << std::get<std::string>(read);
    const auto& list = std::get<std::vector<engine::SceneEntry>>(read);
    const struct {
        int index;
        const char* name;
    } expected[] = {{scenes::kLaunchScene, "Launch"},
                    {scenes::kMenuScene, "Menu"},
                    {scenes::kParkScene, "Park"},
                    {scenes::kRewardsScene, "Rewards"}};
    for (const auto& want : expected) {
        // Stays empty when no entry has the index, which then fails the comparison. If several
        // share it, the last one counts.
        std::string found;
        for (const auto& entry : list)
            if (entry.index == want.index) found = entry.name;
        EXPECT_EQ(found, want.name) << "build index " << want.index;
    }
}

}  // namespace
