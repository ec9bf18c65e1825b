// Rewarded ads on networks that deliver a show's events twice or out of order, as networks do in
// the field: each watched ad credits exactly once.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "ads/admob/AdmobRewardedAdScriptLegacy.h"
#include "ads/applovin/AppLovinRewardedAdScript.h"
#include "ads/orvia/OrviaAddInstertialCall.h"
#include "ads/orvia/OrviaRewardedAdScript.h"
#include "tests/ads/AdKitScene.h"

using sdk::sim::Format;
using sdk::sim::Network;
using sdk::sim::Profile;

namespace {

Profile rewardedMisbehaving(std::function<void(sdk::sim::FormatProfile&)> change) {
    Profile profile = Profile::manual();
    for (const Network network : sdk::sim::kNetworks)
        change(profile.networks[network].formats[Format::Rewarded]);
    return profile;
}

class Duplicating : public adkit::AdKitScene {
  protected:
    Duplicating() : AdKitScene(rewardedMisbehaving([](auto& f) { f.duplicate = 1; })) {}
};

class OutOfOrder : public adkit::AdKitScene {
  protected:
    // The viewer lingers on a played ad, so a close delivered before the reward comes frames
    // ahead of it.
    OutOfOrder()
        : AdKitScene(rewardedMisbehaving([](auto& f) {
              f.outOfOrder = 1;
              f.viewer = {sdk::sim::Viewer::Action::Close, 3.5};
          })) {}
};

}  // namespace

TEST_F(Duplicating, ARewardDeliveredTwiceIsLoggedTwiceAndCreditedOncePerShownAd) {
    struct Case {
        const char* network;
        std::function<void(engine::Object& host, engine::Object& rewarded)> add;
        const char* rewardLine;  // what the network's reward event logs; "" for nothing
    };
    for (const Case& c : {
             Case{"admob",
                  [](engine::Object&, engine::Object&o) {
                      o.add<ads::AdmobRewardedAdScriptLegacy>();
                  },
                  "HandleRewardedAdRewarded event received for 10 coins"},
             Case{"applovin",
                  [](engine::Object&, engine::Object&o) { o.add<ads::AppLovinRewardedAdScript>(); },
                  ""},
             Case{"orvia",
                  [this](engine::Object&host, engine::Object&o) {
                      e.createObject("Orvia", &host).add<ads::OrviaAddInstertialCall>();
                      o.add<ads::OrviaRewardedAdScript>();
                  },
                  "Orvia Ads Rewarded Ad Completed"},
         }) {
        SCOPED_TRACE(c.network);
        e.clear();
        e.log().clear();
        e.store().setInt("Money", 100);
        engine::Object& host = makeHost();
        c.add(host, makeRewardedHost(false));
        run(0.1);
        press();
        run(4);
        EXPECT_EQ(money(), 125);
        if (*c.rewardLine) {
            EXPECT_EQ(logCount(c.rewardLine), 2);
        }
        press();  // the next showing credits again
        run(4);
        EXPECT_EQ(money(), 150);
    }
}

TEST_F(OutOfOrder, AnAdmobRewardThatComesAfterTheCloseStillCredits) {
    e.store().setInt("Money", 100);
    makeHost();
    makeRewardedHost(false).add<ads::AdmobRewardedAdScriptLegacy>();
    run(0.1);
    int closedFirst = 0;
    for (int shown = 1; shown <= 8; ++shown) {
        e.log().clear();
        press();
        run(4);
        EXPECT_EQ(money(), 100 + 25 * shown);
        const auto& lines = e.log().lines();
        const auto closed =
            std::find(lines.begin(), lines.end(), "HandleRewardedAdClosed event received");
        const auto rewarded = std::find(lines.begin(), lines.end(),
                                        "HandleRewardedAdRewarded event received for 10 coins");
        if (closed < rewarded) ++closedFirst;
    }
    EXPECT_GT(closedFirst, 0);  // the draws did swap the close and the reward at least once
}
