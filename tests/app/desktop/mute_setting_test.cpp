/*
 * Takes a mute choice through one file in a temporary folder: absent, written and read back both
 * ways, then holding an unknown word; last comes a path whose folder is absent.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/MuteSetting.h"

namespace {

// What the file beside the store says at the next start, and what a start reads from it.
TEST(MuteSetting, KeepsTheChoiceAndReadsABadFileAsSoundOn) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("xp_mute_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / MuteSetting::kFileName;
    const MuteSetting mute(file);
    EXPECT_FALSE(mute.muted()) << "no file yet";
    mute.keep(true);
    EXPECT_TRUE(mute.muted());
    mute.keep(false);
    EXPECT_FALSE(mute.muted());
    // The unnamed stream closes at the end of this statement, so the word is on disk before
    // muted() reads it.
    std::ofstream(file) << "loud\n";
    testing::internal::CaptureStderr();
    EXPECT_FALSE(mute.muted());
    EXPECT_EQ(
        testing::internal::GetCapturedStderr(),
        file.string() + ": expected \"muted\" or \"sound\", found \"loud\"; the sound starts on\n");
    // Nothing here creates "gone", so keep() has no folder to write into and must report that on
    // stderr.
    const MuteSetting nowhere(dir / "gone" / MuteSetting::kFileName);
    testing::internal::CaptureStderr();
    nowhere.keep(true);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot be kept"), std::string::npos);
    std::filesystem::remove_all(dir);
}

}  // namespace
