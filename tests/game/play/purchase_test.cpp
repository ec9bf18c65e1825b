/*
 * Follows purchases from the selected sale through the charge, the answer text and the ride to the
 * ride's end. A press of the buy button charges the wallet and starts the ride at once, while the
 * children, the wallet label and the closing of the dialog follow in later frames. Tests select
 * either by walking into a zone or by writing the selection directly. Ride lengths are counted in
 * steps of 1/60 s, so each expected count subtracts the frames already run since the press.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "shop.h"

using game::InventorySystem;

namespace {

constexpr const char* kNotEnough = "You do not have enough money";
constexpr const char* kChristmas = "Please wait for Christmas";
constexpr const char* kWorking = "Please wait.. We are Working On it";

class PurchaseTest : public park::ParkTest {
  protected:
    park::Shop s;

    void openShop(int money, const std::string& zone = "Ride with Santa") {
        // Both values are stored before the park opens, so its first frame already shows the right
        // child and wallet.
        store().setInt("Money", money);
        store().setInt("Player", 2);
        open([this, zone](engine::Engine& en) { s.build(en, zone); });
    }

    // Frames until the ride flag clears, at most `limit`.
    int framesUntilRideEnds(int limit) {
        // Counts from 1, so the result includes the step in which the flag cleared; -1 means that
        // it outlasted the limit.
        for (int n = 1; n <= limit; ++n) {
            e.step(park::kStep);
            if (!s.inventory->waitBaloon) return n;
        }
        return -1;
    }
};

TEST_F(PurchaseTest, RoadOfOnePurchase) {
    openShop(10);
    EXPECT_EQ(s.childrenOn(), "0100");

    s.body->setWorldPosition({0, 0, 0});
    e.step(park::kStep);
    EXPECT_TRUE(s.dialog->switchedOn());
    EXPECT_EQ(park::countLines(e, "NameRide with Santa"), 1);
    EXPECT_EQ(park::countLines(e, "collision"), 0);
    EXPECT_EQ(s.name->text, "Ride with Santa");
    EXPECT_EQ(s.priceLine->text, " For 5$");
    EXPECT_EQ(selection().giftName, "Santa");
    EXPECT_EQ(selection().price, 5);

    s.inventory->BuyButton();
    // Checked before any step: the charge, 10 - 5, and the start of the ride belong to the press
    // itself.
    EXPECT_EQ(money(), 5);
    EXPECT_TRUE(s.inventory->waitBaloon);
    EXPECT_TRUE(s.santaAnim->enabled());
    EXPECT_TRUE(s.santaSound->enabled());
    EXPECT_TRUE(s.santaCam->switchedOn());
    EXPECT_FALSE(s.ballonCam->switchedOn());
    EXPECT_EQ(s.info->text, "");

    e.step(park::kStep);
    // The children step aside in the frame after the press, once the player has seen the ride
    // flag.
    EXPECT_EQ(s.childrenOn(), "0000");
    EXPECT_EQ(s.total->text, "$$5");

    // With the step above and the one below this makes 60 frames, and the dialog is still open at
    // the 59th.
    park::ParkTest::frames(58);
    EXPECT_TRUE(s.dialog->switchedOn());
    e.step(park::kStep);  // 1 s after the press
    EXPECT_FALSE(s.dialog->switchedOn());

    // 64.35 s is 3861 frames; the chosen child is back in the frame the ride ends.
    EXPECT_EQ(framesUntilRideEnds(4000), 3861 - 60);
    EXPECT_EQ(s.childrenOn(), "0100");
    EXPECT_FALSE(s.santaAnim->enabled());
    EXPECT_FALSE(s.santaSound->enabled());
    // The ride's end stops animation and sound but leaves its camera on.
    EXPECT_TRUE(s.santaCam->switchedOn());
    EXPECT_EQ(selection().giftName, "");
    EXPECT_EQ(money(), 5);
}

struct BuyCase {
    const char* giftName;
    int price;
    int money;
    int moneyAfter;
    const char* info;  // "old": left as it was
    double ride;       // seconds, 0 for none
    bool closes;       // the dialog closes 1 s later
    bool reloads;      // the park is loaded afresh
};

class BuyTable : public PurchaseTest, public testing::WithParamInterface<BuyCase> {};

TEST_P(BuyTable, ChargesAnswersAndRides) {
    const BuyCase& c = GetParam();
    openShop(c.money);
    // Opened by hand, because the selection is written directly and nobody walks into a zone.
    s.dialog->setSwitchedOn(true);
    // Written after the open, since the first frame empties this text. A row that expects "old"
    // proves that the purchase gave no answer.
    s.info->text = "old";
    selection() = s.sale(c.giftName, c.price);
    // Reads null once a reload has destroyed this component, which is how the two outcomes are
    // told apart.
    const engine::Ref<InventorySystem> before = park::Shop::ref(s.inventory);

    s.inventory->BuyButton();
    EXPECT_EQ(money(), c.moneyAfter);
    e.step(park::kStep);
    if (c.reloads) {
        EXPECT_EQ(before.get(), nullptr);
        EXPECT_EQ(selection().giftName, c.giftName);
        // The dialog and ride checks below are for a park that stays loaded.
        return;
    }
    ASSERT_NE(before.get(), nullptr);
    EXPECT_EQ(s.info->text, c.info);
    EXPECT_EQ(s.inventory->waitBaloon, c.ride > 0);

    const bool santa = std::string(c.giftName) == "Santa";
    if (c.ride > 0) {
        EXPECT_EQ(s.santaCam->switchedOn(), santa);
        EXPECT_EQ(s.ballonCam->switchedOn(), !santa);
        EXPECT_EQ(s.santaAnim->enabled(), santa);
        EXPECT_EQ(s.santaSound->enabled(), santa);
        EXPECT_EQ(s.ballonAnim->enabled(), !santa);
        EXPECT_EQ(s.ballonSound->enabled(), !santa);
    }
    runFor(1.0);
    EXPECT_EQ(s.dialog->switchedOn(), !c.closes);
    if (c.ride > 0) {
        // The step after the press and the 60 of the last second are taken off. For 109.549 s,
        // 6572.94 rounds up to 6573 and leaves 6512. The small subtraction keeps 64.35 s at 3861
        // frames if the division lands just above it.
        const int expected = static_cast<int>(std::ceil(c.ride / park::kStep - 1e-6)) - 61;
        EXPECT_EQ(framesUntilRideEnds(expected + 10), expected);
        EXPECT_FALSE(s.santaAnim->enabled() || s.santaSound->enabled() || s.ballonAnim->enabled() ||
                     s.ballonSound->enabled());
        EXPECT_EQ(s.santaCam->switchedOn(), santa);  // no ride end switches a camera
        EXPECT_EQ(s.ballonCam->switchedOn(), !santa);
        EXPECT_EQ(selection().giftName, "");
    }
    EXPECT_EQ(money(), c.moneyAfter);
}

// Prices are tried at and just below the limit: 5 buys a 5$ ride and 4 does not. Grand, GiftBox
// and Santa Statue answer without charging, even when the money is enough. Teddy, a name with no
// answer of its own, closes the dialog and changes nothing else.
INSTANTIATE_TEST_SUITE_P(Selections, BuyTable,
                         testing::Values(BuyCase{"ballon", 3, 10, 7, "", 109.549, true, false},
                                         BuyCase{"ballon", 3, 2, 2, kNotEnough, 0, false, false},
                                         BuyCase{"Santa", 5, 5, 0, "", 64.35, true, false},
                                         BuyCase{"Santa", 5, 4, 4, kNotEnough, 0, false, false},
                                         BuyCase{"Circus", 7, 7, 0, "old", 0, true, true},
                                         BuyCase{"Circus", 7, 6, 6, kNotEnough, 0, false, false},
                                         BuyCase{"Grand", 30, 40, 40, kWorking, 0, true, false},
                                         BuyCase{"Grand", 30, 30, 30, kWorking, 0, true, false},
                                         BuyCase{"Grand", 30, 20, 20, kNotEnough, 0, false, false},
                                         BuyCase{"GiftBox", 10, 10, 10, kChristmas, 0, true, false},
                                         BuyCase{"GiftBox", 10, 9, 9, kNotEnough, 0, false, false},
                                         BuyCase{"Santa Statue", 25, 30, 30, kChristmas, 0, true,
                                                 false},
                                         BuyCase{"Teddy", 5, 5, 5, "old", 0, true, false},
                                         BuyCase{"Teddy", 5, 4, 4, kNotEnough, 0, false, false},
                                         BuyCase{"", 0, 0, 0, "old", 0, true, false}));

TEST_F(PurchaseTest, CircusReloadKeepsTheSelection) {
    openShop(7, "Circus Show");
    s.body->setWorldPosition({0, 0, 0});
    e.step(park::kStep);
    EXPECT_EQ(park::countLines(e, "collision"), 1);
    EXPECT_EQ(s.priceLine->text, " For 7$");

    // Needed because the reload builds the shop again and s.inventory then points at the new
    // component.
    const engine::Ref<InventorySystem> before = park::Shop::ref(s.inventory);
    s.inventory->BuyButton();
    e.step(park::kStep);
    EXPECT_EQ(before.get(), nullptr);
    ASSERT_NE(s.inventory, nullptr);
    EXPECT_EQ(money(), 0);
    // The selection lives in the engine's run state, not in the scene, so the new park still has
    // it.
    EXPECT_EQ(selection().giftName, "Circus");
    EXPECT_EQ(selection().price, 7);

    // The reloaded park buys the same show again.
    store().setInt("Money", 9);
    s.inventory->BuyButton();
    // 9 - 7: the kept selection is enough, with no second walk into the zone.
    EXPECT_EQ(money(), 2);
}

TEST_F(PurchaseTest, TwoPressesChargeTwiceAndScheduleTwoRideEnds) {
    openShop(20);
    selection() = s.sale("Santa", 5);
    s.inventory->BuyButton();
    runFor(0.5);
    s.inventory->BuyButton();
    EXPECT_EQ(money(), 10);

    // Half a second, or 30 frames, of the first ride had passed before the second press.
    EXPECT_EQ(framesUntilRideEnds(4000), 3861 - 30);  // the first end clears the flag
    // The first end has already emptied the name. The second comes 30 frames later, so a fresh
    // name is needed to see it happen.
    selection().giftName = "kept";
    runFor(0.5);
    EXPECT_EQ(selection().giftName, "");  // the second end ran too
}

TEST_F(PurchaseTest, ARideLastsOneRoundOfItsAnimation) {
    openShop(20);
    selection() = s.sale("Santa", 5);
    s.santaAnim->length = 2;
    s.inventory->BuyButton();
    // Two seconds at 60 frames a second; the length comes from the animation, not from a fixed
    // time.
    EXPECT_EQ(framesUntilRideEnds(4000), 120);

    // With no animation to follow, the ride ends at once.
    selection() = s.sale("Santa");
    selection().animation = {};
    s.inventory->BuyButton();
    // The flag is set even without an animation, and clears in the first step after the press.
    EXPECT_TRUE(s.inventory->waitBaloon);
    EXPECT_EQ(framesUntilRideEnds(10), 1);
    EXPECT_EQ(money(), 10);
}

TEST_F(PurchaseTest, DialogButtonsAndParkCounters) {
    // Stored before the park opens, to show that opening creates a missing counter at 0 and leaves
    // an existing one as it is.
    store().setInt("SantaCounter", 4);
    openShop(0);
    EXPECT_TRUE(store().hasKey("GiftBoxCounter"));
    EXPECT_EQ(store().getInt("GiftBoxCounter"), 0);
    EXPECT_EQ(store().getInt("SantaCounter"), 4);
    EXPECT_EQ(s.info->text, "");  // the price tag empties it at the first frame

    s.dialog->setSwitchedOn(true);
    s.inventory->BuyAdd();
    EXPECT_TRUE(s.addDialog->switchedOn());
    s.inventory->CanelDialogue();
    EXPECT_FALSE(s.dialog->switchedOn());
    EXPECT_FALSE(s.addDialog->switchedOn());
}

TEST_F(PurchaseTest, WalletLabelFollowsEveryChange) {
    openShop(3);
    EXPECT_EQ(s.total->text, "$$3");
    // The store is changed directly, with no purchase, so the label has to pick the amount up by
    // itself in the next frame.
    store().setInt("Money", 103);  // a reward, say
    e.step(park::kStep);
    EXPECT_EQ(s.total->text, "$$103");
}

}  // namespace
