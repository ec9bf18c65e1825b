/*
 * Tests three scenario commands: one queues ad outcomes, one checks what is on screen, and one
 * checks the options of the latest ad request. Each is parsed from a list of words and then run on
 * the simulator with apply() or check(). Words that make no sense throw std::invalid_argument at
 * parsing, before the simulator is involved. A check gives std::nullopt when it holds, and
 * otherwise a message with what was expected and what was found.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "sdk/admob/AdMob.h"
#include "sdk/admob/Banner.h"
#include "sdk/sim/ScenarioCommands.h"
#include "tests/sdk/support/SdkFixture.h"

using sdk::sim::ExpectAd;
using sdk::sim::Format;
using sdk::sim::Network;
using sdk::sim::QueueOutcomes;
using sdk::sim::Simulator;
using Words = std::vector<std::string>;

namespace {
// Gives the tests below a suite name of their own; GoogleTest does not allow TEST and TEST_F to
// share one suite.
class ScenarioCommandsTest : public SdkFixture {};
}  // namespace

TEST(ScenarioCommands, ABadAdLineSaysWhatIsWrong) {
    const struct {
        Words args;
        const char* message;
    } cases[] = {
        {{"admob", "banner"}, "expected ads NETWORK FORMAT OUTCOME [xN|always]"},
        {{"acme", "banner", "fill"}, "unknown network \"acme\" (admob, applovin, orvia)"},
        {{"admob", "video", "fill"},
         "unknown format \"video\" (banner, interstitial, rewarded, appopen)"},
        {{"orvia", "appopen", "fill"}, "orvia has no appopen ads"},
        {{"orvia", "banner", "NoFill"},
         "\"NoFill\" is no outcome of orvia banner: expected fill, fail or one of its error names"},
        {{"admob", "banner", "fill", "3"}, "expected xN (N from 1 to 1000) or always, found \"3\""},
        {{"admob", "banner", "fill", "x0"},
         "expected xN (N from 1 to 1000) or always, found \"x0\""},
        {{"admob", "banner", "fill", "x2y"},
         "expected xN (N from 1 to 1000) or always, found \"x2y\""},
    };
    // Error names belong to a network: NoFill is refused here for orvia, while admob accepts it in
    // the next test.
    for (const auto& c : cases) {
        try {
            QueueOutcomes::parse(c.args);
            ADD_FAILURE() << c.message;
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    EXPECT_THROW(ExpectAd::parse({"admob", "banner", "visible"}), std::invalid_argument);
    EXPECT_THROW(ExpectAd::parse({"applovin", "appopen", "shown"}), std::invalid_argument);
}

TEST_F(ScenarioCommandsTest, AdsQueuesItsOutcomesAndExpectAdReadsTheOverlay) {
    EXPECT_EQ(QueueOutcomes::parse({"admob", "banner", "fail", "always"}).times,
              Simulator::kAlways);
    // Outcomes are used up in the order queued: three loads take fill, fill, and then the NoFill
    // that repeats, which gives loaded, loaded, failed.
    QueueOutcomes::parse({"admob", "banner", "fill", "x2"}).apply(sim);
    QueueOutcomes::parse({"admob", "banner", "NoFill", "always"}).apply(sim);
    sdk::admob::Banner banner(engine, "b", sdk::admob::BannerSize::Smart,
                              sdk::admob::BannerPosition::Top);
    banner.onLoaded([this] { handOver("loaded"); });
    banner.onFailedToLoad([this](const sdk::admob::AdError&) { handOver("failed"); });
    const auto shown = ExpectAd::parse({"admob", "banner", "shown"});
    const auto hidden = ExpectAd::parse({"admob", "banner", "hidden"});
    EXPECT_EQ(shown.check(sim), "expected admob banner shown, found hidden");
    EXPECT_EQ(hidden.check(sim), std::nullopt);
    for (int i = 0; i < 3; ++i) banner.load({});
    EXPECT_THAT(after(0), ::testing::ElementsAre("loaded", "loaded", "failed"));
    // The third load failed, yet the banner from the earlier ones stays on screen.
    EXPECT_EQ(shown.check(sim), std::nullopt);
    EXPECT_EQ(hidden.check(sim), "expected admob banner hidden, found shown");
}

TEST_F(ScenarioCommandsTest, ExpectRequestReadsTheOptionsOfTheLatestLoad) {
    EXPECT_THROW(sdk::sim::ExpectRequest::parse({"admob", "banner", "rated"}),
                 std::invalid_argument);
    EXPECT_THROW(sdk::sim::ExpectRequest::parse({"admob", "banner", "max-rating="}),
                 std::invalid_argument);
    // Parses the option anew on each call and checks it against the latest request at that moment.
    auto check = [this](const char* option) {
        return sdk::sim::ExpectRequest::parse({"admob", "banner", option}).check(sim);
    };
    EXPECT_EQ(check("untagged"), "expected admob banner request untagged, found no request");
    EXPECT_EQ(check("none"), std::nullopt);
    sdk::admob::Banner banner(engine, "b", sdk::admob::BannerSize::Smart,
                              sdk::admob::BannerPosition::Top);
    banner.load({});
    EXPECT_EQ(check("untagged"), std::nullopt);
    EXPECT_EQ(check("none"), "expected admob banner request none, found a request untagged");
    EXPECT_EQ(check("child-directed"),
              "expected admob banner request child-directed, found untagged");
    // By position: child-directed, rating G, non-personalised. The request already made keeps its
    // old options until the load below replaces it as the latest.
    sdk::admob::setRequestConfiguration(engine, {true, "G", true});
    EXPECT_EQ(check("child-directed"),
              "expected admob banner request child-directed, found untagged")
        << "the configuration applies to later loads";
    banner.load({});
    // Each option is looked for among the request's tags, so one holds although the others are
    // present too.
    for (const char* holds : {"child-directed", "max-rating=G", "non-personalised"})
        EXPECT_EQ(check(holds), std::nullopt) << holds;
    EXPECT_EQ(check("max-rating=PG"),
              "expected admob banner request max-rating=PG, found child-directed max-rating=G "
              "non-personalised");
}
