/*
 * Follows a rewarded Orvia ad from the button press to the coins, the status label and the stored
 * money. The SDK is started by the interstitial adapter on the ad host, while the rewarded script
 * sits on a host of its own and takes its placement from the ad host's identifiers. Callbacks are
 * either produced by the simulator as time runs or called directly to try placements and states
 * that it would not send.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ads/orvia/OrviaAddInstertialCall.h"
#include "ads/orvia/OrviaRewardedAdScript.h"
#include "sdk/sim/Viewer.h"
#include "tests/ads/AdKitScene.h"

using ads::OrviaRewardedAdScript;
using sdk::orvia::CompletionState;
using sdk::sim::Format;
using sdk::sim::Network;
using sdk::sim::Viewer;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The ad host with the Orvia SDK started, and a rewarded host with Orvia and, when asked, an
// AdMob stand-in behind it.
class OrviaRewarded : public adkit::AdKitScene {
  protected:
    // The ad host is built first so that the rewarded script can find its identifiers. The short
    // run then lets initialization and the first load finish, so the ad is loaded on return unless
    // a failure was queued beforehand.
    OrviaRewardedAdScript& start(bool oneButton = false, bool withAdmob = false) {
        e.createObject("Orvia", &makeHost()).add<ads::OrviaAddInstertialCall>();
        engine::Object& o = makeRewardedHost(oneButton);
        auto& ads = o.add<OrviaRewardedAdScript>();
        if (withAdmob) o.add<adkit::FakeAdmobRewarded>();
        run(0.1);
        return ads;
    }
};

}  // namespace

TEST_F(OrviaRewarded, ACompletedShowCreditsAndLoadsAgainASkippedOneOnlyReportsTheSkip) {
    struct Case {
        Viewer::Action viewer;
        const char* status;
        int money;
        // A show always sends one load with it. A completed ad sends another on completion, hence
        // 2 after watching and 1 after skipping.
        long loadsAfterShow;
        long completedLines;
    };
    for (const Case c : {Case{Viewer::Action::Watch, "User Rewarded", 125, 2, 1},
                         Case{Viewer::Action::Skip, "User Skip", 100, 1, 0}}) {
        SCOPED_TRACE(c.status);
        e.clear();
        e.log().clear();
        // The balance is put back for each pass, otherwise the second would start from the 125
        // that the first one earned (100 plus a reward of 25).
        e.store().setInt("Money", 100);
        sim.setViewer(Viewer{c.viewer, 0});
        start();
        const std::size_t from = sim.journal().size();
        press();
        run(4);
        EXPECT_EQ(journalCount("orvia show orvia-reward", from), 1);
        EXPECT_EQ(journalCount("orvia load orvia-reward", from), c.loadsAfterShow);
        EXPECT_EQ(text("StatusOrvia"), c.status);
        EXPECT_EQ(money(), c.money);
        EXPECT_EQ(logCount("Orvia Ads Rewarded Ad Completed"), c.completedLines);
        EXPECT_EQ(text("Coins"), std::to_string(c.money));
    }
}

TEST_F(OrviaRewarded, OnlyCallsForItsOwnPlacementCount) {
    OrviaRewardedAdScript& ads = start();
    // Another placement's completion, and an unknown completion of its own: nothing.
    const std::size_t from = sim.journal().size();
    ads.showComplete("orvia-other-reward", CompletionState::COMPLETED);
    ads.showComplete("orvia-reward", CompletionState::UNKNOWN);
    EXPECT_THAT(journalFrom(from), IsEmpty());
    EXPECT_EQ(text("StatusOrvia"), "");
    EXPECT_EQ(money(), 100);

    // A loaded call for another placement is logged but does not make it loaded.
    ads.adFailedToLoad("orvia-reward", sdk::orvia::LoadError::NO_FILL, "no ad to show");
    // The failure just before took away the loaded state left by start(), so the press below could
    // show an ad only if this call had set it again.
    ads.adLoaded("orvia-other-reward");
    EXPECT_EQ(e.log().lines().back(), "Ad Loaded: orvia-other-reward");
    press();
    EXPECT_EQ(journalCount("orvia show orvia-reward", from), 0);
}

TEST_F(OrviaRewarded, NotLoadedFallsThroughToAdmobInOneButtonModeOnly) {
    for (bool oneButton : {true, false}) {
        SCOPED_TRACE(oneButton ? "one button" : "separate buttons");
        e.clear();
        e.log().clear();
        // Queued before start(), so it is the script's first load that fails.
        queue(Network::Orvia, Format::Rewarded, "fail");
        start(oneButton, true);
        EXPECT_EQ(logCount("Error loading Ad Unit orvia-reward: NO_FILL - no ad to show"), 1);
        const std::size_t from = sim.journal().size();
        press();
        EXPECT_EQ(logCount("admob rewarded show"), oneButton ? 1 : 0);
        EXPECT_THAT(journalFrom(from), IsEmpty());  // no retry, no show
    }
}

TEST_F(OrviaRewarded, ALoadedAdShowsOnOrviaEvenInOneButtonModeAndASecondPressShowsAgain) {
    start(true, true);
    press();
    // No time passes between the presses, and the first show leaves the ad marked as loaded, so
    // the second one goes to Orvia too and not on to AdMob.
    press();
    EXPECT_EQ(journalCount("orvia show orvia-reward"), 2);
    EXPECT_EQ(logCount("admob rewarded show"), 0);
}

TEST_F(OrviaRewarded, AShowFailureLogsItsLineAndWritesUserFailedToTheLabelOfTheMode) {
    for (bool oneButton : {true, false}) {
        SCOPED_TRACE(oneButton ? "one button" : "separate buttons");
        e.clear();
        e.log().clear();
        start(oneButton);
        // Queued after start(), so the load has already filled and the show is what fails.
        queue(Network::Orvia, Format::Rewarded, "VIDEO_PLAYER_ERROR");
        press();
        run(0.1);
        EXPECT_EQ(logCount("Error showing Ad Unit orvia-reward: VIDEO_PLAYER_ERROR - the video "
                           "failed to play"),
                  1);
        // One-button mode has a status label of its own; the other label must stay untouched.
        EXPECT_EQ(text(oneButton ? "StatusRewardOneClick" : "StatusOrvia"), "User Failed");
        EXPECT_EQ(text(oneButton ? "StatusOrvia" : "StatusRewardOneClick"), "");
        EXPECT_EQ(money(), 100);
    }
}

TEST_F(OrviaRewarded, WithoutTheAdHostThePlacementStaysUnsetAndNothingEverShows) {
    engine::Object& o = makeRewardedHost(false);
    auto& ads = o.add<OrviaRewardedAdScript>();
    run(0.1);
    // With no ad host the script has no placement to compare with, so even this call does not mark
    // an ad as loaded and the press sends no show.
    ads.adLoaded("orvia-reward");
    press();
    EXPECT_THAT(sim.journal(), ElementsAre("orvia load "));
}
