/*
 * One step of an otherwise empty engine brings the frame count to 1.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"

TEST(EngineSmoke, StepsAFrame) {
    engine::Engine e;
    e.step(1.0 / 60);
    EXPECT_EQ(e.time().frame(), 1);
}
