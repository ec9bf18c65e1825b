// The mediation with the children's audience: AppLovin is left out of every order, interstitials
// are paced, and the pause menu asks for none.
#include <gtest/gtest.h>

#include "MediationFixture.h"
#include "ads/mediation/AdAudience.h"
#include "ads/mediation/AdCallScriptBannerAll.h"
#include "ads/mediation/AdCallScriptsInterstitialAll.h"
#include "ads/mediation/GuardedAdCall.h"
#include "ads/mediation/RewardedAdCallScriptAll.h"

using namespace mediation_test;
using ads::AdAudience;
using ads::Audience;

namespace {

// A hand-built scene with the ad host, a rewarded object and fakes for the networks, set to the
// children's audience. SetUp creates the objects straight in the engine and runs one frame, so the
// pointers stay valid for the whole test. The fakes write each show or hide into calls, which
// tests read through takeCalls().
class ChildrenMediation : public MediationTest {
  protected:
    engine::Object* host = nullptr;
    AdAudience* audience = nullptr;
    engine::Object* rewarded = nullptr;

    void SetUp() override {
        host = &e.createObject(ads::kAdHostName);
        host->add<ads::AdCallScriptBannerAll>();
        host->add<ads::AdCallScriptsInterstitialAll>();
        audience = &host->add<AdAudience>();
        // Set before the first frame; tests that need another audience change it later in the live
        // scene.
        audience->audience = Audience::Children;
        rewarded = &e.createObject("Rewards");
        rewarded->add<ads::RewardedAdCallScriptAll>();
        // Only AppLovin has ads: with children none of them may be reached.
        for (Network n : kAllNetworks) {
            host->add<FakeBanner>(n, calls).loaded = n == Network::AppLovin;
            host->add<FakeInterstitial>(n, calls).loaded = n == Network::AppLovin;
        }
        // AppLovin is the sole rewarded adapter, so once it is left out no rewarded ad remains.
        rewarded->add<FakeRewarded>(Network::AppLovin, calls);
        e.step(kStep);
    }

    ads::AdCallScriptsInterstitialAll& interstitials() {
        return *host->get<ads::AdCallScriptsInterstitialAll>();
    }
    // Every way the game asks AppLovin for an ad.
    Calls askEverything() {
        // When AppLovin is reached, these five requests leave five records in this order: banner
        // show, banner hide, interstitial show, rewarded show through the mediation, rewarded show
        // asked of AppLovin directly.
        host->get<ads::AdCallScriptBannerAll>()->ShowAllBannerAds();
        host->get<ads::AdCallScriptBannerAll>()->HideAllBannerAds();
        interstitials().ShowAllInterstitialAds();
        rewarded->get<ads::RewardedAdCallScriptAll>()->ShowAllRewardedAdsRespectively();
        rewarded->get<ads::RewardedAdCallScriptAll>()->AppLovinRewardedAddShow();
        // Empties the record as it returns it, so each case starts with a clean list.
        return takeCalls();
    }
};

}  // namespace

TEST_F(ChildrenMediation, AppLovinIsNeverReachedWithChildrenAndTheCommandLineOverridesTheScene) {
    struct Case {
        Audience scene;
        std::optional<Audience> commandLine;
        bool reached;
    };
    // The command line wins whenever it is set, in both directions; with nullopt the scene's own
    // audience counts.
    for (const Case& c : {Case{Audience::Children, std::nullopt, false},
                          Case{Audience::General, std::nullopt, true},
                          Case{Audience::General, Audience::Children, false},
                          Case{Audience::Children, Audience::General, true}}) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.scene) << " "
                                        << (c.commandLine ? static_cast<int>(*c.commandLine) : -1));
        audience->audience = c.scene;
        // Both settings change after the first frame, so the mediation has to look them up when
        // asked and not keep the answer from start-up.
        e.runState<ads::AudienceChoice>().audience = c.commandLine;
        runFor(61);  // past the first minute's pacing
        const Calls seen = askEverything();
        if (c.reached) {
            EXPECT_EQ(seen, (Calls{"show AppLovin", "hide AppLovin", "show AppLovin",
                                   "show AppLovin", "show AppLovin"}));
        } else {
            // The streamed part is evaluated only when the check fails, so front() is not called
            // on an empty list.
            EXPECT_TRUE(seen.empty()) << seen.front();
            EXPECT_EQ(linesOf("No Add Call Implemented. Put your functionality here"), 1);
        }
        e.log().clear();
    }
}

TEST_F(ChildrenMediation, InterstitialsArePacedAndEachRefusalSaysWhy) {
    host->get<FakeInterstitial>()->loaded = true;  // AdMob's
    struct Step {
        double at;  // seconds of the run
        const char* then;
        bool shown;
        const char* line;
    };
    // Reports a closed rewarded ad without playing one, which is all that the pacing looks at.
    auto closeRewarded = [this] { ads::noteRewardedAdClosed(e); };
    // Times count from the start of the run. At 150 the show at 61 is 89 s old, too recent for the
    // 180 s rule. At 250 that rule is met (189 s), but a rewarded ad has just closed. At 309.5 its
    // age is 59.5 s, written as 59 because fractions are dropped. At 311 both rules are met.
    const Step steps[] = {
        {30, "", false, "Interstitial held back for children: none in the first 60 s of a run"},
        {61, "", true, nullptr},
        {150, "", false,
         "Interstitial held back for children: one was shown 89 s ago, at most one per 180 s"},
        {250, "rewarded", false,
         "Interstitial held back for children: a rewarded ad closed 0 s ago, none within 60 s "
         "after one"},
        {309.5, "", false,
         "Interstitial held back for children: a rewarded ad closed 59 s ago, none within 60 s "
         "after one"},
        {311, "", true, nullptr},
    };
    // SetUp has already run a frame, so the first wait is shortened by it.
    double now = e.time().unscaledTime();
    for (const Step& s : steps) {
        SCOPED_TRACE(s.at);
        runFor(s.at - now);
        now = s.at;
        if (std::string(s.then) == "rewarded") closeRewarded();
        // Cleared after the rewarded ad is noted, so what remains comes from the request alone.
        e.log().clear();
        interstitials().ShowAllInterstitialAds();
        EXPECT_EQ(takeCalls(), s.shown ? Calls{"show AdMob"} : Calls{});
        // A null line stands for silence: a granted request must log nothing.
        if (s.line) {
            EXPECT_EQ(e.log().lines(), std::vector<std::string>{s.line});
        } else {
            EXPECT_TRUE(e.log().lines().empty());
        }
    }
}

// A placement's own pacing tightens the children's floor and never loosens it.
TEST_F(ChildrenMediation, APlacementTightensTheChildrensPacingAndNeverLoosensIt) {
    host->get<FakeInterstitial>()->loaded = true;
    interstitials().firstShowDelay = 0;  // below the floor's 60 s
    // Stricter than the children's 180 s, so this value takes effect, while the zero delay above
    // gives way to 60 s.
    interstitials().minimumInterval = 200;
    // Requests fall at about 30, 61, 251 and 262 s. The first is refused by the 60 s floor and the
    // second shows. The third comes 190 s after it, enough for 180 but not for 200, and the
    // fourth, at 201 s, shows again.
    runFor(30);
    interstitials().ShowAllInterstitialAds();
    runFor(31);
    interstitials().ShowAllInterstitialAds();
    runFor(190);
    interstitials().ShowAllInterstitialAds();
    runFor(11);
    interstitials().ShowAllInterstitialAds();
    EXPECT_EQ(takeCalls(), (Calls{"show AdMob", "show AdMob"}));
    EXPECT_EQ(linesOf("Interstitial held back for children: none in the first 60 s of a run"), 1);
    EXPECT_EQ(linesOf("Interstitial held back for children: one was shown 190 s ago, at most one "
                      "per 200 s"),
              1);
}
