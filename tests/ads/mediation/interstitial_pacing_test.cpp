// Each interstitial placement's own pacing and caps, for every audience, with the children's
// floor under them; what pacing refuses is counted per placement.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "MediationFixture.h"
#include "ads/mediation/AdAudience.h"
#include "ads/mediation/AdCallScriptsInterstitialAll.h"
#include "ads/mediation/GuardedAdCall.h"
#include "ads/mediation/KitCounts.h"
#include "engine/scene_io/SceneLoader.h"

using namespace mediation_test;
using ads::AdCallScriptsInterstitialAll;
using ads::Audience;

namespace {

// A placement with a loaded AdMob interstitial, set by `configure`.
AdCallScriptsInterstitialAll& placement(engine::Engine& e, Calls& calls, const char* name,
                                        void (*configure)(AdCallScriptsInterstitialAll&)) {
    engine::Object& o = e.createObject(name);
    auto& p = o.add<AdCallScriptsInterstitialAll>();
    configure(p);
    // Loaded from the start, so a refused show is due to pacing and not to an ad that has not
    // filled.
    o.add<FakeInterstitial>(Network::AdMob, calls).loaded = true;
    return p;
}

using Pacing = MediationTest;

struct Ask {
    double at;        // seconds of the run
    bool second;      // asked of the second placement (the first when there is one only)
    bool rewardedAt;  // a rewarded ad closes just before
};

// Each rule runs four times, for general and children's audiences with one and with two
// placements, each time in a new engine. A failed ASSERT ends the whole test, so later rules are
// then not run.
TEST(PacingTable, EachRuleShowsAndRefusesPerPlacementOverTheChildrensFloor) {
    struct Rule {
        const char* name;
        void (*configure)(AdCallScriptsInterstitialAll&);
        // Times must ascend, since the loop runs the engine forward by the difference. Each list
        // in shown needs one entry per ask, because it is indexed without a bounds check.
        std::vector<Ask> asks;
        // Shown or not, per ask: [children][two placements].
        std::vector<bool> shown[2][2];
    };
    // With a 200 s interval and one placement, 61 shows, 70 is refused, 265 shows after 204 s and
    // 275 is refused. With two, general placements keep separate clocks and all four show; for
    // children the second is still refused at 70 and 275, so their floor spans placements. Under
    // the run cap, a child's refusal at 100 uses up nothing: 250 still shows as the second.
    const Rule rules[] = {
        {"minimum interval 200 s",
         [](AdCallScriptsInterstitialAll& p) { p.minimumInterval = 200; },
         {{61, false, false}, {70, true, false}, {265, false, false}, {275, true, false}},
         {{{1, 0, 1, 0}, {1, 1, 1, 1}}, {{1, 0, 1, 0}, {1, 0, 1, 0}}}},
        {"cap of 2 per run",
         [](AdCallScriptsInterstitialAll& p) { p.capPerRun = 2; },
         {{61, false, false},
          {100, true, false},
          {250, false, false},
          {440, true, false},
          {630, false, false}},
         {{{1, 1, 0, 0, 0}, {1, 1, 1, 1, 0}}, {{1, 0, 1, 0, 0}, {1, 0, 1, 1, 0}}}},
        {"cap of 2 per hour",
         [](AdCallScriptsInterstitialAll& p) { p.capPerHour = 2; },
         {{61, false, false},
          {300, true, false},
          {600, false, false},
          {900, true, false},
          {3650, false, false},
          {3700, false, false}},
         {{{1, 1, 0, 0, 0, 1}, {1, 1, 1, 1, 0, 1}}, {{1, 1, 0, 0, 0, 1}, {1, 1, 1, 1, 0, 1}}}},
        {"90 s after a rewarded ad",
         [](AdCallScriptsInterstitialAll& p) { p.intervalAfterRewarded = 90; },
         {{61, false, false}, {300, false, true}, {370, true, false}, {395, true, false}},
         {{{1, 0, 0, 1}, {1, 0, 0, 1}}, {{1, 0, 0, 1}, {1, 0, 0, 1}}}},
    };
    // The hourly cap slides with the shows. With one placement shown at 61 and 300, the ask at
    // 3650 is refused because 61 is 3589 s back, and 3700 shows because 61 is then 3639 s back. A
    // count reset at each full hour would have let 3650 through.
    for (const Rule& rule : rules)
        for (const Audience audience : {Audience::General, Audience::Children})
            for (const bool two : {false, true}) {
                const bool children = audience == Audience::Children;
                SCOPED_TRACE(testing::Message() << rule.name << (children ? ", children" : "")
                                                << (two ? ", two placements" : ", one"));
                // Declared before the engine so that it is destroyed after it: the fake adapters
                // record their shows here.
                Calls calls;
                engine::Engine e;  // a run of its own: pacing and counts start empty
                e.runState<ads::AudienceChoice>().audience = audience;
                // With one placement the second pointer is null. It is never followed, because
                // which stays 0 unless two is set.
                AdCallScriptsInterstitialAll* placements[] = {
                    &placement(e, calls, ads::kAdHostName, rule.configure),
                    two ? &placement(e, calls, "Second", rule.configure) : nullptr};
                e.step(kStep);
                long refused[2] = {0, 0};
                for (std::size_t k = 0; k < rule.asks.size(); ++k) {
                    const Ask& ask = rule.asks[k];
                    SCOPED_TRACE(ask.at);
                    // Runs up to the ask's absolute time, so the first step and earlier asks add
                    // no drift. The asks stay seconds clear of the limits, as with 395, which is
                    // 95 s after the rewarded ad for a limit of 90.
                    harness::run(e, ask.at - e.time().unscaledTime());
                    // The close is noted for the run, not for a placement: after the one at 300,
                    // the second placement is refused at 370 as well.
                    if (ask.rewardedAt) ads::noteRewardedAdClosed(e);
                    // Cleared after the time has run and right before the ask, so a line found
                    // below belongs to this ask.
                    e.log().clear();
                    const int which = ask.second && two ? 1 : 0;
                    placements[which]->ShowAllInterstitialAds();
                    const bool shown = rule.shown[children][two][k];
                    // The exchange also empties calls, so the next ask starts from nothing.
                    EXPECT_EQ(std::exchange(calls, {}), shown ? Calls{"show AdMob"} : Calls{});
                    // A show logs nothing and a refusal exactly one line. Asserted because that
                    // line is read next.
                    ASSERT_EQ(e.log().lines().size(), shown ? 0u : 1u);
                    if (!shown) {
                        ++refused[which];
                        EXPECT_TRUE(e.log().lines()[0].starts_with(
                            children ? "Interstitial held back for children: "
                                     : "Interstitial held back: "))
                            << e.log().lines()[0];
                    }
                }
                const ads::KitCounts& counts = e.runState<ads::KitCounts>();
                EXPECT_EQ(counts.interstitialsPaced, refused[0] + refused[1]);
                for (int p = 0; p < 2; ++p) {
                    const auto it = counts.pacedByPlacement.find(p ? "Second" : ads::kAdHostName);
                    // A placement that was never refused may have no entry, which counts as 0. In
                    // the runs with one placement this also checks that nothing is counted under
                    // Second.
                    EXPECT_EQ(it == counts.pacedByPlacement.end() ? 0 : it->second, refused[p]);
                }
                e.clear();
            }
}

TEST_F(Pacing, CapsSayWhyAndTheDefaultsPaceNothing) {
    auto& free = placement(e, calls, "Free", [](AdCallScriptsInterstitialAll&) {});
    auto& capped = placement(e, calls, "Capped", [](AdCallScriptsInterstitialAll& p) {
        p.capPerRun = 1;
        p.capPerHour = 1;
    });
    e.step(kStep);
    // All three rounds fall in the same frame, so the free placement also proves that the default
    // interval is no wait at all.
    for (int i = 0; i < 3; ++i) free.ShowAllInterstitialAds(), capped.ShowAllInterstitialAds();
    EXPECT_EQ(takeCalls().size(), 4u);  // three of the free placement's, one of the capped one's
    // The second and third asks break both caps, and the line must name the one per run.
    EXPECT_EQ(linesOf("Interstitial held back: 1 shown this run, at most 1 per run"), 2);
}

TEST_F(Pacing, NegativeOrNaNPacingIsRefusedAtLoad) {
    // A row uses either seconds or cap, and the other stays 0.
    struct Case {
        const char* field;
        float seconds;
        int cap;
        const char* error;
    };
    // NaN compares false with everything, so a check written only as less than 0 would let it
    // pass.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"firstShowDelay", -1, 0,
         "firstShowDelay is -1: seconds of the run, so it must be 0 or more"},
        {"minimumInterval", nan, 0,
         "minimumInterval is NaN: seconds of the run, so it must be 0 or more"},
        {"intervalAfterRewarded", -0.5f, 0,
         "intervalAfterRewarded is -0.5: seconds of the run, so it must be 0 or more"},
        {"capPerRun", 0, -1,
         "capPerRun is -1: a number of interstitials (0: no cap), so it must be 0 or more"},
        {"capPerHour", 0, -2,
         "capPerHour is -2: a number of interstitials (0: no cap), so it must be 0 or more"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // A new component for each row leaves one bad field at a time, so the error must name that
        // field.
        AdCallScriptsInterstitialAll p;
        const std::string field = c.field;
        if (field == "firstShowDelay") p.firstShowDelay = c.seconds;
        if (field == "minimumInterval") p.minimumInterval = c.seconds;
        if (field == "intervalAfterRewarded") p.intervalAfterRewarded = c.seconds;
        if (field == "capPerRun") p.capPerRun = c.cap;
        if (field == "capPerHour") p.capPerHour = c.cap;
        EXPECT_EQ(p.check(), std::optional<std::string>(c.error));
    }
    // The loader refuses the scene with that line.
    EXPECT_EQ(engine::loadSceneText(e,
                                    R"({"objects": [{"name": "H", "components": [{"type":
                                    "AdCallScriptsInterstitialAll", "fields": {"capPerRun": -1}}]}]})",
                                    "s.json", {}),
              std::optional<std::string>("s.json: object \"H\", component "
                                         "AdCallScriptsInterstitialAll: capPerRun is -1: a number "
                                         "of interstitials (0: no cap), so it must be 0 or more"));
}

}  // namespace
