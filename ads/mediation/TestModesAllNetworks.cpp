/*
 * Binds the ad kit's two test switches to scene fields and offers one operation, which loads the
 * park scene.
 */
#include "ads/mediation/TestModesAllNetworks.h"

#include "engine/core/Engine.h"
#include "engine/scene_io/Registry.h"
#include "scenes/SceneIndex.h"

using ads::TestModesAllNetworks;

void TestModesAllNetworks::describe(engine::TypeBuilder<TestModesAllNetworks>& t) {
    t.field("isTestAdds", &TestModesAllNetworks::isTestAdds,
            "test ads and test units: off for a release");
    t.field("ApplovinMediationTest", &TestModesAllNetworks::ApplovinMediationTest,
            "opens AppLovin's mediation debugger at start: off for a release");
    // The operation's name differs from the method's: a binding has to use "OpenRewardedScene",
    // not openPark.
    t.op("OpenRewardedScene", &TestModesAllNetworks::openPark);
}

namespace ads {

void TestModesAllNetworks::openPark() {
    engine().scenes().load(scenes::kParkScene);
}

}  // namespace ads
