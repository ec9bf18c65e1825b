// The main of every test program: registers the component types of the layers the program
// links (XP_TEST_LAYER: 0 the engine, 1 the SDK stand-ins, 2 the ad kit, 3 the game, each with
// those below), then runs the tests, each from the class-wide state of a fresh launch.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/registerEngineComponents.h"
#include "engine/scene_io/Registry.h"
#if XP_TEST_LAYER >= 1
#include "sdk/registerStandIns.h"
#endif
#if XP_TEST_LAYER >= 2
#include "ads/mediation/AdAudience.h"
#include "ads/registerAdComponents.h"
#endif
#if XP_TEST_LAYER >= 3
#include "game/registerGameComponents.h"
#endif

namespace {

// Before each test, puts every process-wide field the registry knows back to its value at launch,
// and clears the command line's audience, a run-wide value that is no field.
class ClassWideReset : public testing::EmptyTestEventListener {
  public:
    ClassWideReset() {
        for (const auto& type : engine::Registry::global().types())
            for (const engine::ClassFieldInfo& field : type->classFields)
                if (field.set)  // a run state's is new with each engine
                    launch_.push_back([set = field.set, value = field.get()] { set(value); });
    }

  private:
    void OnTestStart(const testing::TestInfo&) override {
        for (const auto& reset : launch_) reset();
#if XP_TEST_LAYER >= 2
        ads::AdAudience::commandLine.reset();
#endif
    }
    std::vector<std::function<void()>> launch_;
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
