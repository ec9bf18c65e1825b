// The main of every test program: registers the component types of the layers the program
// links (XP_TEST_LAYER: 0 the engine, 1 the SDK stand-ins, 2 the ad kit, 3 the game, each with
// those below), then runs the tests.
#include <gtest/gtest.h>

#include "engine/registerEngineComponents.h"
#if XP_TEST_LAYER >= 1
#include "sdk/registerStandIns.h"
#endif
#if XP_TEST_LAYER >= 2
#include "ads/registerAdComponents.h"
#endif
#if XP_TEST_LAYER >= 3
#include "game/registerGameComponents.h"
#endif

int main(int argc, char** argv) {
    engine::registerEngineComponents();
#if XP_TEST_LAYER >= 1
    sdk::registerStandIns();
#endif
#if XP_TEST_LAYER >= 2
    ads::registerAdComponents();
#endif
#if XP_TEST_LAYER >= 3
    game::registerGameComponents();
#endif
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
