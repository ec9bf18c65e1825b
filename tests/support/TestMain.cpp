// The main of every test program: registers the component types of the layers the program
// links (XP_TEST_LAYER: 0 the engine, 1 the SDK stand-ins, 2 the ad kit, 3 the game, each with
// those below), then runs the tests, each from the class-wide state of a fresh launch.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/registerEngineComponents.h"
#include "engine/scene_io/Registry.h"
#if XP_TEST_LAYER >= 1
#include "sdk/registerStandIns.h"
#endif
#if XP_TEST_LAYER >= 2
#include "ads/registerAdComponents.h"
#endif
#if XP_TEST_LAYER >= 3
#include "game/registerGameComponents.h"
#endif

namespace {

// Before each test, puts every process-wide class field the registry knows back to its value at
// launch (those kept per run start afresh with each engine).
class ClassWideReset : public testing::EmptyTestEventListener {
  public:
    ClassWideReset() {
        for (const auto& type : engine::Registry::global().types())
            for (const engine::ClassFieldInfo& field : type->classFields)
                if (!field.perRun) launch_.push_back(&field);
    }

  private:
    void OnTestStart(const testing::TestInfo&) override {
        for (const engine::ClassFieldInfo* field : launch_) field->set(engine_, field->launch);
    }
    std::vector<const engine::ClassFieldInfo*> launch_;
    engine::Engine engine_;  // no process-wide field reads it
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
