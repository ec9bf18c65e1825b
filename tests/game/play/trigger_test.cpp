/*
 * Checks the proximity-triggered ad call and the component that places a model copy, each in a
 * small scene built in code. A test sets up the ad host and connection first, opens the scene,
 * lets frames pass, and then reads the log, the host's show counter and the components' public
 * fields. Scene builders run again on a reload, which is how the tests tell per-scene state from
 * state that lasts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/play/OnTrigeerAdd.h"
#include "game/play/PositionGorrila.h"
#include "park.h"
#include "tests/support/CaseName.h"

using game::OnTrigeerAdd;

namespace {

constexpr const char* kOffline = "Put your functionality here";

// ads stays null in tests that add no host. spot is rewritten each time the builder runs, so after
// a reload it points at the new copy.
class TriggerSpot : public park::ParkTest {
  protected:
    park::CountingInterstitial* ads = nullptr;
    OnTrigeerAdd* spot = nullptr;

    // A spot at the origin and, unless `withPlayer` is false, the player `away` units from it.
    void openSpot(float away, bool withPlayer = true) {
        // Captures by value because the builder runs again on a later load, when openSpot()'s
        // arguments are long gone.
        open([=, this](engine::Engine& en) {
            if (withPlayer) {
                engine::Object& player = en.createObject("Body");
                player.setTag("Player");
                player.setLocalPosition({away, 0, 0});
            }
            spot = &en.createObject("Spot").add<OnTrigeerAdd>();
        });
    }
};

// The first three fields set the scene up; the last three are the counts expected after thirty
// frames.
struct SpotCase {
    float away;
    bool host;
    bool online;
    int addCalls;
    int offlineLines;
    int shows;
};
void PrintTo(const SpotCase& c, std::ostream* out) {
    *out << c.away << " away" << (c.host ? "" : " no host") << (c.online ? "" : " offline");
}

class TriggerRule : public TriggerSpot, public testing::WithParamInterface<SpotCase> {};

TEST_P(TriggerRule, AsksOnceWithinOneUnit) {
    const SpotCase& c = GetParam();
    if (c.host) ads = &addAdHost();
    e.app().setInternetReachable(c.online);
    openSpot(c.away);
    // Opening the scene accounts for the first frame, so 1 + 29 gives the 30 distance lines
    // expected below: the measuring goes on every frame even after the call is spent.
    frames(29);  // thirty frames in all, standing still

    EXPECT_FLOAT_EQ(spot->distance, c.away);
    EXPECT_EQ(park::countLines(e, engine::toText(spot->distance)), 30);
    EXPECT_EQ(park::countLines(e, "AddCall"), c.addCalls);
    EXPECT_EQ(park::countLines(e, kOffline), c.offlineLines);
    EXPECT_EQ(ads ? ads->shows : 0, c.shows);
    EXPECT_EQ(spot->isAdd, c.addCalls == 0);  // no host or no connection spends it all the same
}

// 1.0 and 1.0001 pin the limit as inclusive. Offline, the call is still made but logs the offline
// line in place of a show; without a host it is made and neither follows.
INSTANTIATE_TEST_SUITE_P(Distances, TriggerRule,
                         testing::Values(SpotCase{1.0f, true, true, 1, 0, 1},
                                         SpotCase{1.0001f, true, true, 0, 0, 0},
                                         SpotCase{0.0f, true, true, 1, 0, 1},
                                         SpotCase{0.5f, true, false, 1, 1, 0},
                                         SpotCase{0.5f, false, true, 1, 0, 0}),
                         CaseName());

// The log and the host's counter carry over the load, so one call from each copy of the scene adds
// up to 2.
TEST_F(TriggerSpot, NewCopyOfTheSceneIsArmedAgain) {
    ads = &addAdHost();
    openSpot(0.5f);
    frames(5);
    e.scenes().load(2);
    frames(5);
    EXPECT_EQ(park::countLines(e, "AddCall"), 2);
    EXPECT_EQ(ads->shows, 2);
}

// Without an object tagged "Player" at the first frame there is nothing to measure.
TEST_F(TriggerSpot, NoPlayerMeansNoMeasureAndNoCall) {
    ads = &addAdHost();
    openSpot(0, false);
    frames(5);
    // An empty log also rules out the per-frame distance line.
    EXPECT_TRUE(e.log().lines().empty());
    EXPECT_TRUE(spot->isAdd);
    EXPECT_EQ(ads->shows, 0);
}

class Gorilla : public park::ParkTest {
  protected:
    std::vector<engine::Object*> copies() const { return park::activeNamed(e, "Gorilla"); }
};

TEST_F(Gorilla, OneCopyPerPlacerAtTheFixedSpotInEveryNewScene) {
    open([](engine::Engine& en) {
        engine::Object& model = en.createObject("Gorilla");
        en.createObject("Arm", &model);
        // Differs from the fixed spot, so a copy that merely kept its model's position would fail
        // the check below.
        model.setLocalPosition({1, 2, 3});
        en.makeTemplate(model);
        for (int i = 0; i < 2; ++i)
            en.createObject("Placer").add<game::PositionGorrila>().gorilla = model.ref();
        en.createObject("Unset").add<game::PositionGorrila>();  // no model typed in: skipped
    });
    frames(3);
    // The second pass looks at the reloaded scene: still two copies, not four, so the earlier ones
    // went with their scene. The model itself, now a template, is not counted either.
    for (int load = 0; load < 2; ++load) {
        const auto found = copies();
        ASSERT_EQ(found.size(), 2u);
        for (const engine::Object* g : found) {
            EXPECT_EQ(g->worldPosition(), (engine::Vec3{165.9893f, -1.490116f, 168.5271f}));
            EXPECT_EQ(g->worldRotation(), engine::Quat::identity());
            EXPECT_NE(g->child("Arm"), nullptr);
        }
        e.scenes().load(2);
        frames(2);
    }
}

}  // namespace
