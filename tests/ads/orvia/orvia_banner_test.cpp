/*
 * Checks how the Orvia banner adapter gets over errors, first from loads that the simulator is
 * told to fail, then from an error handed straight to its callback. The failures are queued before
 * start builds the objects, so that the very first load meets them.
 */
#include <gtest/gtest.h>

#include "ads/mediation/AdCallScriptBannerAll.h"
#include "ads/orvia/OrviaAddBannerCall.h"
#include "ads/orvia/OrviaAddInstertialCall.h"
#include "tests/ads/AdKitScene.h"

using ads::OrviaAddBannerCall;
using sdk::orvia::BannerPosition;
using sdk::sim::Format;
using sdk::sim::Network;

namespace {

class OrviaBanner : public adkit::AdKitScene {
  protected:
    OrviaAddBannerCall& start(BannerPosition position = BannerPosition::TOP_CENTER) {
        engine::Object& host = makeHost();
        host.add<ads::AdCallScriptBannerAll>();
        engine::Object& o = e.createObject("Orvia", &host);
        auto& banner = o.add<OrviaAddBannerCall>();
        banner.OrviaBannerPosition = position;
        o.add<ads::OrviaAddInstertialCall>();
        return banner;
    }
};

}  // namespace

// Loaded hidden, shown, hidden and shown again: the table in
// tests/ads/mediation/banner_adapter_test.cpp.

TEST_F(OrviaBanner,
       AnErrorLogsTheMessageClearsTheFlagAndLoadsAgainAtOnceWithTheSamePositionAndPlacement) {
    queue(Network::Orvia, Format::Banner, "fail", 2);
    OrviaAddBannerCall& banner = start(BannerPosition::BOTTOM_CENTER);
    run(0.1);
    // The first load and the first retry use up the two queued failures, so two errors go with
    // three loads, all within the 0.1 seconds run.
    EXPECT_EQ(logCount("Banner Error: NO_FILL: no ad to show"), 2);
    EXPECT_EQ(journalCount("orvia banner position=4"), 3);
    EXPECT_EQ(journalCount("orvia banner load orvia-banner"), 3);
    EXPECT_TRUE(banner.isBannerLoadedOrvia);  // the third load filled

    // Nothing runs after this call, so the log line, the cleared flag and the new load must all
    // come from within it.
    banner.OnBannerError("gone");
    EXPECT_EQ(e.log().lines().back(), "Banner Error: gone");
    EXPECT_FALSE(banner.isBannerLoadedOrvia);
    EXPECT_EQ(sim.journal().back(), "orvia banner load orvia-banner");
}
