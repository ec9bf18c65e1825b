/*
 * Checks which of the player's four children are switched on and how the pause menu behaves, in
 * parks built in code. The menu tests share a fixture that adds the ad host, opens the park and
 * keeps a pointer to the player. A tap is queued in the input and takes effect in the step that
 * follows; the tests then read the draw list, the time scale and the ad count. The last test joins
 * menu, purchase and patrolling animal to show that paused time does not count towards a ride.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/play/BnirdsPatrol.h"
#include "shop.h"

using engine::GuiDrawItem;
using game::PlayerActive;

namespace {

// Screen 1280 x 720: centres of the pause menu's controls, in pixels.
constexpr float kPauseX = 40, kPauseY = 36;
constexpr float kColumnX = 652.8f;
// Each is the button's top plus half its height, as in 374.4 + 79.2 / 2 = 414 for the first.
constexpr float kHomeY = 414, kRestartY = 316.8f, kResumeY = 216;

// The string holds one digit per child, 1 for on: a stored 2 gives "0100". An absent key, 0 and 5
// choose no child and leave all four on.
struct ChildCase {
    int stored;  // -1: the key is absent
    const char* on;
};

class ChosenChild : public park::ParkTest, public testing::WithParamInterface<ChildCase> {};

// No purchase component is referenced here: the frame hook then reads no ride.
TEST_P(ChosenChild, OnlyTheStoredChildIsOn) {
    if (GetParam().stored >= 0) store().setInt("Player", GetParam().stored);
    park::Shop s;
    open([&](engine::Engine& en) { s.build(en, "Zone"); });
    // Comes after the open because the player is made by the scene builder.
    s.player->inventryPlayerActiveBallonWait = {};
    frames(2);
    EXPECT_EQ(s.childrenOn(), GetParam().on);
}

INSTANTIATE_TEST_SUITE_P(Stored, ChosenChild,
                         testing::Values(ChildCase{-1, "1111"}, ChildCase{0, "1111"},
                                         ChildCase{1, "1000"}, ChildCase{2, "0100"},
                                         ChildCase{3, "0010"}, ChildCase{4, "0001"},
                                         ChildCase{5, "1111"}));

class PauseMenu : public park::ParkTest {
  protected:
    park::CountingInterstitial* ads = nullptr;
    std::shared_ptr<engine::Skin> skin = std::make_shared<engine::Skin>();
    engine::TexturePtr overlay = std::make_shared<engine::Texture>();
    engine::TexturePtr title = std::make_shared<engine::Texture>();
    PlayerActive* player = nullptr;

    void SetUp() override {
        park::ParkTest::SetUp();
        // The menu's buttons use styles 3 to 6, so the list needs seven entries.
        skin->customStyles.resize(7);
        // Added before the park opens and kept across loads, so this pointer and its count outlive
        // a change of scene.
        ads = &addAdHost();
        // Loading the park again runs this builder again and points player at the new object.
        // After an exit to scene 1 the old pointer must not be used.
        open([this](engine::Engine& en) {
            player = &en.createObject("Kid").add<PlayerActive>();
            player->mySkin = skin;
            player->hideText = overlay;
            player->pausetxt = title;
        });
    }
    void tap(float x, float y) {
        e.input().tap(x, y);
        e.step(park::kStep);
    }
};

// Compares with float tolerance, since sizes such as 89.6, which is 7% of 1280, have no exact
// binary value.
void expectRect(const engine::Rect& r, float x, float y, float w, float h) {
    EXPECT_FLOAT_EQ(r.x, x);
    EXPECT_FLOAT_EQ(r.y, y);
    EXPECT_FLOAT_EQ(r.width, w);
    EXPECT_FLOAT_EQ(r.height, h);
}

// The pause button pressed by a tap, or by the back key, which the game maps to it.
class PausePress : public PauseMenu, public testing::WithParamInterface<bool> {
  protected:
    void press() {
        if (!GetParam()) return tap(kPauseX, kPauseY);
        e.input().back();
        e.step(park::kStep);
    }
};

TEST_P(PausePress, PauseDrawsTheMenuInTableOrderAndAsksForOneAd) {
    // While the game runs, the pause button is the one item drawn.
    ASSERT_EQ(e.gui().drawList().size(), 1u);
    press();
    EXPECT_TRUE(player->isEscapedPressed);
    EXPECT_EQ(e.time().timeScale(), 0);
    EXPECT_EQ(ads->shows, 1);

    const auto& d = e.gui().drawList();
    ASSERT_EQ(d.size(), 6u);
    const GuiDrawItem::Kind kinds[] = {GuiDrawItem::Kind::Button,  GuiDrawItem::Kind::Texture,
                                       GuiDrawItem::Kind::Texture, GuiDrawItem::Kind::Button,
                                       GuiDrawItem::Kind::Button,  GuiDrawItem::Kind::Button};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(d[i].kind, kinds[i]) << i;
    expectRect(d[0].rect, 0, 0, 89.6f, 72);
    expectRect(d[1].rect, 0, 0, 1280, 720);
    expectRect(d[2].rect, 512, 72, 294.4f, 93.6f);
    expectRect(d[3].rect, 537.6f, 374.4f, 230.4f, 79.2f);
    expectRect(d[4].rect, 537.6f, 280.8f, 230.4f, 72);
    expectRect(d[5].rect, 537.6f, 180, 230.4f, 72);
    EXPECT_EQ(d[1].texture, overlay);
    EXPECT_EQ(d[2].texture, title);
    EXPECT_EQ(d[0].style, &skin->customStyles[3]);
    EXPECT_EQ(d[3].style, &skin->customStyles[4]);
    EXPECT_EQ(d[4].style, &skin->customStyles[5]);
    EXPECT_EQ(d[5].style, &skin->customStyles[6]);
    for (const auto& item : d) EXPECT_EQ(item.text, "");

    // Under the overlay the pause button still takes its presses.
    press();
    // A second press neither closes the menu nor draws it twice, but it does ask for another ad.
    EXPECT_EQ(ads->shows, 2);
    EXPECT_TRUE(player->isEscapedPressed);
    EXPECT_EQ(e.gui().drawList().size(), 6u);
    e.step(park::kStep);
    EXPECT_EQ(ads->shows, 2) << "a press counts in its own frame only";
}

INSTANTIATE_TEST_SUITE_P(ByTapAndBackKey, PausePress, testing::Bool());

TEST_F(PauseMenu, ResumeRestoresTimeWithoutAnAd) {
    tap(kPauseX, kPauseY);
    tap(kColumnX, kResumeY);
    EXPECT_FALSE(player->isEscapedPressed);
    EXPECT_EQ(e.time().timeScale(), 1);
    EXPECT_EQ(e.gui().drawList().size(), 1u);
    // The one request is from the pause press; resuming added none.
    EXPECT_EQ(ads->shows, 1);
}

struct ExitCase {
    float y;
    int scene;
};

class PauseExit : public PauseMenu, public testing::WithParamInterface<ExitCase> {};

TEST_P(PauseExit, LoadsTheSceneAtFullSpeedAndAsksForAnAd) {
    tap(kPauseX, kPauseY);
    // Taken before the exit, because the load destroys the player: the reference then reads null,
    // where the plain pointer would dangle.
    const engine::Ref<PlayerActive> before = player->object().refTo(player);
    tap(kColumnX, GetParam().y);
    EXPECT_EQ(e.time().timeScale(), 1);
    // One request for the pause and one for the exit.
    EXPECT_EQ(ads->shows, 2);
    e.step(park::kStep);
    EXPECT_EQ(e.scenes().activeBuildIndex(), GetParam().scene);
    EXPECT_EQ(before.get(), nullptr);
    EXPECT_EQ(ads->shows, 2);  // the kept host saw one request for the exit
}

INSTANTIATE_TEST_SUITE_P(Buttons, PauseExit,
                         testing::Values(ExitCase{kHomeY, 1}, ExitCase{kRestartY, 2}));

// A patrolling animal writes the time scale 1 in every frame hook; the pause menu's GUI pass
// writes 0 after it, so the ride timer stays frozen however long the pause lasts.
class RideTimer : public park::ParkTest {};

TEST_F(RideTimer, PauseFreezesItEvenWithAPatrollingAnimal) {
    park::Shop s;
    store().setInt("Money", 5);
    store().setInt("Player", 1);
    open([&](engine::Engine& en) {
        s.build(en, "Zone");
        engine::Object& point = en.createObject("Point");
        auto& animal = en.createObject("Bear").add<game::BnirdsPatrol>();
        animal.patrolPoints = {point.ref()};
    });
    selection() = s.sale("Santa", 5);
    s.inventory->BuyButton();

    e.input().tap(kPauseX, kPauseY);
    e.step(park::kStep);  // one frame of game time before the pause holds
    // Longer than the 64.35 s ride, so a timer that still ran would have ended it by now.
    runFor(100);
    EXPECT_EQ(e.time().frameSeconds(), 0);
    EXPECT_EQ(e.time().timeScale(), 0);
    EXPECT_TRUE(s.inventory->waitBaloon);
    EXPECT_EQ(s.childrenOn(), "0000");

    e.input().tap(kColumnX, kResumeY);
    e.step(park::kStep);
    int n = 0;
    while (s.inventory->waitBaloon && n < 4000) {
        e.step(park::kStep);
        ++n;
    }
    // The ride takes 3861 frames. The frame of the pause press used one; the 100 s pause and the
    // frame of the resume tap used none, which leaves 3860.
    EXPECT_EQ(n, 3861 - 1);
    EXPECT_EQ(s.childrenOn(), "1000");
}

}  // namespace
