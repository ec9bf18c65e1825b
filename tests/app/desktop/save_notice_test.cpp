/*
 * Feeds SaveNotice save results, moves an engine's clock on, and reads from a recording painter
 * which words the notice drew.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/SaveNotice.h"
#include "engine/core/Engine.h"
#include "tests/app/desktop/RecordingPainter.h"

namespace {

using Words = std::vector<std::string>;

Words painted(const SaveNotice& notice) {
    desktop_test::RecordingPainter painter;
    notice.paint(painter);
    return painter.words();
}

TEST(SaveNoticeTest, AFailedSaveShowsForAFewSecondsUntilASaveReachesTheFile) {
    engine::Engine engine;
    SaveNotice notice(engine);
    notice.saveEnded(true);
    EXPECT_EQ(painted(notice), Words{});

    // An empty list means no notice; a failure must put exactly one text there.
    notice.saveEnded(false);
    EXPECT_EQ(painted(notice), Words{SaveNotice::kText});
    engine.time().setTimeScale(0);  // paused: the notice still goes in unscaled time
    engine.step(SaveNotice::kSeconds - 0.1);
    EXPECT_EQ(painted(notice), Words{SaveNotice::kText});
    // 0.1 s was left, so this step ends 0.1 s past kSeconds.
    engine.step(0.2);
    EXPECT_EQ(painted(notice), Words{});

    // No time passes here, so only the success can clear it.
    notice.saveEnded(false);
    notice.saveEnded(true);  // the retry at the next save point reached the file
    EXPECT_EQ(painted(notice), Words{});
}

}  // namespace
