// What every rewarded adapter owes the mediation, over the three networks, with each SDK raising
// its events on its own thread: each shown ad credits exactly once, also when its network
// delivers the reward twice or after the close, and events that come late for a host torn down
// with its scene reach nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>

#include "ads/admob/AdmobRewardedAdScript.h"
#include "ads/applovin/AppLovinRewardedAdScript.h"
#include "ads/orvia/OrviaAddInstertialCall.h"
#include "ads/orvia/OrviaRewardedAdScript.h"
#include "tests/ads/AdKitScene.h"

using sdk::sim::Format;
using sdk::sim::Profile;

namespace {

struct NetworkCase {
    const char* name;
    ads::RewardedAdapter& (*add)(engine::Object& rewardedHost);
    // What the ad host needs for the network's SDK to start; null for nothing.
    void (*dressHost)(engine::Object& adHost);
    const char* rewardLine;  // what each reward event logs; "" for nothing
    const char* closeLine;   // what a close logs before the reward's reaction; "" for nothing
};

void PrintTo(const NetworkCase& c, std::ostream* out) {
    *out << c.name;
}

const NetworkCase kNetworks[] = {
    {"AdMob",
     [](engine::Object& o) -> ads::RewardedAdapter& { return o.add<ads::AdmobRewardedAdScript>(); },
     nullptr, "HandleRewardedAdRewarded event received for 10 coins",
     "HandleRewardedAdClosed event received"},
    {"AppLovin",
     [](engine::Object& o) -> ads::RewardedAdapter& {
         return o.add<ads::AppLovinRewardedAdScript>();
     },
     nullptr, "", ""},
    {"Orvia",
     [](engine::Object& o) -> ads::RewardedAdapter& { return o.add<ads::OrviaRewardedAdScript>(); },
     [](engine::Object& host) {
         host.engine().createObject("Orvia", &host).add<ads::OrviaAddInstertialCall>();
     },
     "Orvia Ads Rewarded Ad Completed", ""},
};

Profile rewardedMisbehaving(std::function<void(sdk::sim::FormatProfile&)> change) {
    Profile profile = Profile::manual();
    for (const sdk::sim::Network network : sdk::sim::kNetworks)
        change(profile.networks[network].formats[Format::Rewarded]);
    return profile;
}

// Rewarded host A in scene 0, C in scene 1, with the network's adapter.
class RewardedContract : public adkit::RewardedScenes,
                         public testing::WithParamInterface<NetworkCase> {
  protected:
    explicit RewardedContract(Profile profile = Profile::manual())
        : RewardedScenes(std::move(profile)) {
        open({"A"}, GetParam().add, [](engine::Object& host) {
            if (GetParam().dressHost) GetParam().dressHost(host);
        });
    }
    long rewardLines() { return *GetParam().rewardLine ? logCount(GetParam().rewardLine) : 0; }
};

class Duplicating : public RewardedContract {
  protected:
    Duplicating() : RewardedContract(rewardedMisbehaving([](auto& f) { f.duplicate = 1; })) {}
};

// The viewer lingers on a played ad, so a close delivered before the reward comes frames ahead
// of it.
class OutOfOrder : public RewardedContract {
  protected:
    OutOfOrder()
        : RewardedContract(rewardedMisbehaving([](auto& f) {
              f.outOfOrder = 1;
              f.viewer = {sdk::sim::Viewer::Action::Close, 3.5};
          })) {}
};

std::string nameOf(const testing::TestParamInfo<NetworkCase>& info) {
    return info.param.name;
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Networks, RewardedContract, testing::ValuesIn(kNetworks), nameOf);
INSTANTIATE_TEST_SUITE_P(Networks, Duplicating, testing::ValuesIn(kNetworks), nameOf);
INSTANTIATE_TEST_SUITE_P(Networks, OutOfOrder, testing::ValuesIn(kNetworks), nameOf);

TEST_P(RewardedContract, EachShownAdCreditsOnce) {
    for (int shown = 1; shown <= 3; ++shown) {
        show("A");
        run(4);
        EXPECT_EQ(stored("KeyA"), 100 + 25 * shown);
    }
}

TEST_P(Duplicating, ARewardDeliveredTwiceIsLoggedTwiceAndCreditedOncePerShownAd) {
    show("A");
    run(4);
    EXPECT_EQ(stored("KeyA"), 125);
    if (*GetParam().rewardLine) {
        EXPECT_EQ(rewardLines(), 2);
    }
    show("A");  // the next showing credits again
    run(4);
    EXPECT_EQ(stored("KeyA"), 150);
}

TEST_P(OutOfOrder, ARewardThatComesAfterTheCloseStillCredits) {
    int closedFirst = 0;
    for (int shown = 1; shown <= 8; ++shown) {
        e.log().clear();
        show("A");
        run(4);
        EXPECT_EQ(stored("KeyA"), 100 + 25 * shown);
        const auto& lines = e.log().lines();
        if (std::find(lines.begin(), lines.end(), GetParam().closeLine) <
            std::find(lines.begin(), lines.end(), GetParam().rewardLine))
            ++closedFirst;
    }
    if (*GetParam().closeLine) {
        EXPECT_GT(closedFirst, 0);  // the draws did swap the close and the reward at least once
    }
}

TEST_P(RewardedContract, EventsLateForAHostTornDownWithItsSceneAreDroppedAndTheNewHostGetsItsOwn) {
    show("A");
    run(0.5);
    // The reward and the close are handed over to the main thread, but the scene goes first.
    e.scenes().load(1);
    sim.advanceBy(4);
    ASSERT_GT(e.mainThread().pending(), 0u);
    run(0.1);
    EXPECT_EQ(e.findAny("A"), nullptr);
    EXPECT_EQ(stored("KeyA"), 100);
    EXPECT_EQ(rewardLines(), 0);

    show("C");
    run(4);
    EXPECT_EQ(stored("KeyC"), 125);
    EXPECT_EQ(stored("KeyA"), 100);
}

TEST_P(RewardedContract, EventsTheSdkRaisesAfterTheHostWentReachNothing) {
    show("A");
    run(0.5);
    e.scenes().load(1);
    run(0.1);
    sim.advanceBy(4);
    run(0.1);
    EXPECT_EQ(e.findAny("A"), nullptr);
    EXPECT_EQ(stored("KeyA"), 100);
    EXPECT_EQ(rewardLines(), 0);
}
