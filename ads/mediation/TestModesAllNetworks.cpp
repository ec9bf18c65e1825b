#include "ads/mediation/TestModesAllNetworks.h"

#include "engine/core/Engine.h"
#include "engine/scene_io/Registry.h"
#include "scenes/SceneIndex.h"

using ads::TestModesAllNetworks;

void TestModesAllNetworks::describe(engine::TypeBuilder<TestModesAllNetworks>& t) {
    t.field("isTestAdds", &TestModesAllNetworks::isTestAdds);
    t.field("ApplovinMediationTest", &TestModesAllNetworks::ApplovinMediationTest);
    t.op("OpenRewardedScene", &TestModesAllNetworks::openPark);
}

namespace ads {

void TestModesAllNetworks::openPark() {
    engine().scenes().load(scenes::kParkScene);
}

}  // namespace ads
