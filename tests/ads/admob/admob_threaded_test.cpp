#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "ads/admob/AdmobRewardedAdScriptLegacy.h"
#include "tests/ads/admob/AdmobScene.h"

using namespace admob_test;
using ads::AdmobRewardedAdScriptLegacy;

namespace {

class AdmobThreads : public AdmobScene {};

}  // namespace

// The SDK raises every event on its own thread; each reaction (they all log) must run on the
// main thread.
TEST_F(AdmobThreads, EveryReactionOfAFullRunLogsOnTheMainThread) {
    const std::thread::id mainThread = std::this_thread::get_id();
    std::atomic<int> offMain{0};
    e.log().addSink([&](std::string_view) {
        if (std::this_thread::get_id() != mainThread) ++offMain;
    });
    startOnline();
    makeRewardedHost(false).add<AdmobRewardedAdScriptLegacy>();
    run(0.1);
    banner().ShowBannerAdmob();
    interstitial().ShowInstersialAdmob();
    run(4);
    leaveAndReturn();  // the app-open ad shows
    run(4);
    e.find("Rewards")->get<AdmobRewardedAdScriptLegacy>()->ShowRewardedAdAdmob();
    run(4);
    EXPECT_EQ(offMain.load(), 0);
    for (const char* line : {"Initialization complete.", "HandleAdClosed event received",
                             "App Open ad dismissed.", "HandleRewardedAdClosed event received"})
        EXPECT_EQ(logCount(line), 1) << line;
    EXPECT_EQ(e.store().getInt("Money"), 125);
}

namespace {

// Rewarded host A in scene 0, C in scene 1.
class AdmobRewardedHosts : public adkit::RewardedScenes<AdmobRewardedAdScriptLegacy> {
  protected:
    AdmobRewardedHosts() { open({"A"}); }
};

}  // namespace

TEST_F(AdmobRewardedHosts, LateEventsNeverReachAHostTornDownWithItsScene) {
    // The reward and the close reach the main-thread queue before the host goes, or come from
    // the SDK after it went.
    for (const bool eventsFirst : {true, false}) {
        SCOPED_TRACE(eventsFirst);
        show("A");
        run(0.5);
        e.scenes().load(1);
        if (eventsFirst) {
            sim.advanceBy(4);
            run(0.1);
        } else {
            run(0.1);
            sim.advanceBy(4);
        }
        run(0.1);
        EXPECT_EQ(e.findAny("A"), nullptr);
        EXPECT_EQ(e.store().getInt("KeyA"), 100);
        EXPECT_EQ(logCount("HandleRewardedAdRewarded event received for 10 coins"), 0);

        show("C");
        run(4);
        EXPECT_EQ(e.store().getInt("KeyC"), 125);
        EXPECT_EQ(e.store().getInt("KeyA"), 100);

        e.log().clear();
        e.store().setInt("KeyC", 100);
        e.scenes().load(0);
        run(0.1);
    }
}
