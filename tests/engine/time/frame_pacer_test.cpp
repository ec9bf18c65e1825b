/*
 * Feeds made-up measured times to the frame pacer and checks the lengths it hands back. The first
 * test gives the interval and looks at single frames, then at their running sum; the second gives
 * 0, so the pacer must find the interval itself.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/time/FramePacer.h"

namespace {

constexpr double kTick = 1.0 / 60;

}  // namespace

TEST(FramePacer, FramesAreWholeIntervalsAndKeepToTheWallClock) {
    const struct {
        const char* what;
        std::vector<double> measured;
        std::vector<double> lengths;
    } cases[] = {
        {"a steady display with jitter",
         {0.0164, 0.0169, 0.0166, 0.0168, 0.0165},
         std::vector<double>(5, kTick)},
        {"a frame that missed the display's beat", {0.04, 0.0166}, {2 * kTick, kTick}},
        {"a stall counts a quarter of a second at most", {3.0, 0.0166}, {15 * kTick, kTick}},
        {"short frames borrow from the next, never more than one interval",
         {0.001, 0.001, 0.001, 0.05},
         {kTick, kTick, kTick, 2 * kTick}},
    };
    for (const auto& c : cases) {
        // A new pacer for each case, because time owed carries over from frame to frame.
        engine::FramePacer pacer(kTick, 0.25);
        std::vector<double> lengths;
        for (double m : c.measured) lengths.push_back(pacer.next(m));
        EXPECT_EQ(lengths, c.lengths) << c.what;
    }

    engine::FramePacer pacer(kTick, 0.25);
    double wall = 0, game = 0;
    for (int i = 0; i < 6000; ++i) {
        const double m = i % 7 == 0 ? 0.022 : 0.0159;  // 59.6 a second
        wall += m;
        game += pacer.next(m);
    }
    // About 100.6 s have passed, so rounding that was not carried over would add up to many
    // intervals.
    EXPECT_NEAR(game, wall, kTick);
}

TEST(FramePacer, AnUnknownIntervalIsLearntFromTheFirstFrames) {
    for (const double rate : {60.0, 120.0}) {
        engine::FramePacer pacer(0, 0.25);
        for (int i = 0; i < 31; ++i) {
            const double m = 1 / rate + (i % 2 ? 0.0004 : -0.0003);
            EXPECT_EQ(pacer.next(m), m) << "measured while learning";
        }
        // Sixteen errors of -0.0003 and fifteen of 0.0004 leave the mean about 0.00004 s long, yet
        // the result must be exactly 1 / rate.
        EXPECT_EQ(pacer.interval(), 1 / rate);
        EXPECT_EQ(pacer.next(1 / rate + 0.0002), 1 / rate);
    }
}
