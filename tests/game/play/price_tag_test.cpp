/*
 * Checks how a price tag fills the buy dialog and the selection, both when the player walks into
 * its zone and when a gift is tapped. The zone tests build a shop, move the player's body and step
 * once so that the contact is noticed. The gift tests build a smaller scene with a camera and send
 * a tap through it. Both then read the dialog's texts and the selection kept in the engine's run
 * state. Who offers the tag, zone or tap, decides whether an entry or a tap selects.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/media/Camera.h"
#include "shop.h"

namespace {

class PriceTagTest : public park::ParkTest {
  protected:
    park::Shop s;

    // A price of 0 leaves the zone its usual price, as the table below expects; 8 replaces it.
    void openZone(const std::string& zone, int price = 0) {
        // The zone is captured by value, because the engine may run the builder after this call's
        // argument is gone.
        open([this, zone, price](engine::Engine& en) { s.build(en, zone, price); });
    }
    void enter() {
        s.body->setWorldPosition({0, 0, 0});
        e.step(park::kStep);
    }
    // Far enough along z to end the contact made at the origin.
    void leave() {
        s.body->setWorldPosition({0, 0, -50});
        e.step(park::kStep);
    }
};

// The last field is the number of "collision" lines logged on entry: one for the two shows, none
// for the balloon and the Santa ride.
struct ZoneCase {
    const char* zone;
    const char* giftName;
    const char* priceLine;
    int price;
    int collisionLines;
};

class ZoneTable : public PriceTagTest, public testing::WithParamInterface<ZoneCase> {};

TEST_P(ZoneTable, EnteringOpensTheDialogAndSelects) {
    const ZoneCase& c = GetParam();
    openZone(c.zone);
    enter();
    EXPECT_TRUE(s.dialog->switchedOn());
    EXPECT_EQ(park::countLines(e, std::string("Name") + c.zone), 1);
    EXPECT_EQ(park::countLines(e, "collision"), c.collisionLines);
    EXPECT_EQ(s.name->text, c.zone);
    EXPECT_EQ(s.priceLine->text, c.priceLine);
    EXPECT_EQ(selection().giftName, c.giftName);
    EXPECT_EQ(selection().price, c.price);

    leave();
    EXPECT_FALSE(s.dialog->switchedOn());
    EXPECT_EQ(park::countLines(e, "exit"), 1);
    EXPECT_EQ(selection().giftName, c.giftName);  // leaving keeps the selection
}

INSTANTIATE_TEST_SUITE_P(Rides, ZoneTable,
                         testing::Values(ZoneCase{"Gas Ballon Visit", "ballon", " For 3$", 3, 0},
                                         ZoneCase{"Ride with Santa", "Santa", " For 5$", 5, 0},
                                         ZoneCase{"Circus Show", "Circus", " For 7$", 7, 1},
                                         ZoneCase{"Grand Show", "Grand", " For 30$", 30, 1}));

TEST_F(PriceTagTest, ThePriceIsTheScenesAndItsLineFollowsIt) {
    openZone("Ride with Santa", 8);
    enter();
    EXPECT_EQ(s.priceLine->text, " For 8$");
    EXPECT_EQ(selection().price, 8);
}

// A price tag offered by tap shows its name when the player walks into it, and selects nothing.
TEST_F(PriceTagTest, AZoneOfferedByTapOnlyShowsItsName) {
    openZone("Ferris Wheel");
    selection() = s.sale("Santa");
    // Set by hand to the Santa price, so that an entry which rewrote the line would show up as a
    // change.
    s.priceLine->text = " For 5$";
    // Changed before the player enters, as the entry is where the difference shows.
    for (const auto& o : e.objects())
        if (auto* tag = o->get<game::ClickableObjects>()) tag->offeredBy = game::OfferedBy::Tap;
    enter();
    EXPECT_TRUE(s.dialog->switchedOn());
    EXPECT_EQ(s.name->text, "Ferris Wheel");
    EXPECT_EQ(s.priceLine->text, " For 5$");
    EXPECT_EQ(selection().giftName, "Santa");
    EXPECT_EQ(selection().price, 5);
}

TEST_F(PriceTagTest, OtherBodiesChangeNothing) {
    openZone("Ride with Santa");
    // The body takes the same path through the zone as in the other tests; its tag alone makes the
    // zone ignore it.
    s.body->setTag("Reindeer");
    enter();
    leave();
    EXPECT_FALSE(s.dialog->switchedOn());
    EXPECT_EQ(s.name->text, "");
    EXPECT_EQ(selection().giftName, "");
    EXPECT_EQ(park::countLines(e, "exit"), 0);
}

struct GiftCase {
    const char* tag;
    const char* priceLine;  // nullptr: offered by its zone, so a tap only shows its name
    int price;
};

// Rows with a price line are offered by tap and must select; the row without one must not.
class GiftTable : public park::ParkTest, public testing::WithParamInterface<GiftCase> {};

// Taps go through the camera onto the gift's collider, as a player's would; what the tag says
// it costs is its price field, whatever its tag.
TEST_P(GiftTable, TappingSelectsTheGiftOfferedByTap) {
    const GiftCase& c = GetParam();
    engine::Object* dialog = nullptr;
    engine::UiText *name = nullptr, *priceLine = nullptr;
    open([&](engine::Engine& en) {
        en.createObject("Eye").add<engine::Camera>();
        dialog = &en.createObject("BuyDialog");
        name = &en.createObject("Name", dialog).add<engine::UiText>();
        priceLine = &en.createObject("Price", dialog).add<engine::UiText>();
        engine::Object& gift = en.createObject("GiftBox");
        gift.setTag(c.tag);
        // Straight ahead of the camera, so a tap at the middle of the screen meets the collider.
        gift.setLocalPosition({0, 0, 10});
        gift.add<engine::Collider>();
        auto& tag = gift.add<game::ClickableObjects>();
        tag.buydialogue = dialog->ref();
        tag.textGiftName = park::Shop::ref(name);
        tag.textGiftPrice = park::Shop::ref(priceLine);
        // The last row expects a selected price of 0, yet its tag still costs 30. That shows the
        // price was not taken, rather than that there was none.
        tag.price = c.price ? c.price : 30;
        if (c.priceLine) {
            tag.offeredBy = game::OfferedBy::Tap;
            // The price replaces the braces: 15 gives "15$".
            tag.priceLine = "{price}$";
        }
    });
    // A marker that tells a line left alone from one that was emptied.
    priceLine->text = "before";
    e.input().tap(e.screenWidth() / 2, e.screenHeight() / 2);
    e.step(park::kStep);

    EXPECT_EQ(park::countLines(e, std::string("click") + c.tag), 1);
    EXPECT_EQ(name->text, "GiftBox");
    EXPECT_TRUE(dialog->switchedOn());  // a tap never switches the dialog
    if (c.priceLine) {
        EXPECT_EQ(priceLine->text, c.priceLine);
        EXPECT_EQ(selection().price, c.price);
        EXPECT_EQ(selection().giftName, "GiftBox");
    } else {
        EXPECT_EQ(priceLine->text, "before");
        // The selection is still the empty one that the test started with.
        EXPECT_EQ(selection().price, 0);
        EXPECT_EQ(selection().giftName, "");
    }
}

INSTANTIATE_TEST_SUITE_P(Tags, GiftTable,
                         testing::Values(GiftCase{"1Dollor", "1$", 1}, GiftCase{"5Dollor", "5$", 5},
                                         GiftCase{"10Dollor", "10$", 10},
                                         GiftCase{"15Dollor", "15$", 15},
                                         GiftCase{"20Dollor", "20$", 20},
                                         GiftCase{"25Dollor", "25$", 25},
                                         GiftCase{"30Dollor", nullptr, 0}));

}  // namespace
