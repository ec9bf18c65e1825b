// The main of every test program: registers the component types of the layers the program
// links (XP_TEST_LAYER: 0 the engine, 1 the SDK stand-ins, 2 the ad kit, 3 the game, each with
// those below), then runs the tests, each from the class-wide state of a fresh launch.
#include <gtest/gtest.h>

#include "engine/registerEngineComponents.h"
#if XP_TEST_LAYER >= 1
#include "sdk/registerStandIns.h"
#endif
#if XP_TEST_LAYER >= 2
#include "ads/mediation/AdAudience.h"
#include "ads/mediation/RewardedAddsSettings.h"
#include "ads/registerAdComponents.h"
#endif
#if XP_TEST_LAYER >= 3
#include "game/play/InventorySystem.h"
#include "game/registerGameComponents.h"
#include "game/shell/CheckMemoryDevice.h"
#endif

namespace {

// The one place that puts class-wide fields back to their values at launch before each test.
class ClassWideReset : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
#if XP_TEST_LAYER >= 2
        ads::RewardedAddsSettings::isRewardedAdsOneButtonClickStatic = false;
        ads::AdAudience::commandLine.reset();
#endif
#if XP_TEST_LAYER >= 3
        game::InventorySystem::giftName.clear();
        game::InventorySystem::price = 0;
        game::CheckMemoryDevice::NeverAsk = false;
#endif
    }
};

}  // namespace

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
    testing::UnitTest::GetInstance()->listeners().Append(new ClassWideReset);
    return RUN_ALL_TESTS();
}
