#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "ads/admob/AdmobRewardedAdScript.h"
#include "tests/ads/admob/AdmobScene.h"

using namespace admob_test;
using ads::AdmobRewardedAdScript;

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
    makeRewardedHost(false).add<AdmobRewardedAdScript>();
    run(0.1);
    banner().ShowBannerAdmob();
    interstitial().ShowInstersialAdmob();
    run(4);
    leaveAndReturn();  // the app-open ad shows
    run(4);
    e.find("Rewards")->get<AdmobRewardedAdScript>()->ShowRewardedAdAdmob();
    run(4);
    EXPECT_EQ(offMain.load(), 0);
    for (const char* line : {"Initialization complete.", "HandleAdClosed event received",
                             "App Open ad dismissed.", "HandleRewardedAdClosed event received"})
        EXPECT_EQ(logCount(line), 1) << line;
    EXPECT_EQ(e.store().getInt("Money"), 125);
}
