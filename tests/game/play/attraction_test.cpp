#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/gui/Ui.h"
#include "engine/media/Animator.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Camera.h"
#include "engine/scene_io/SceneLoader.h"
#include "engine/store/Store.h"
#include "game/play/InventorySystem.h"
#include "tests/support/SceneHarness.h"

namespace {

engine::Object* named(engine::Engine& e, const std::string& name) {
    for (const auto& o : e.objects())
        if (o->name() == name) return o.get();
    return nullptr;
}

template <class C>
C* first(engine::Engine& e) {
    for (const auto& o : e.objects())
        if (auto* c = o->get<C>()) return c;
    return nullptr;
}

// The shipped park, with what a maker adds in the scene alone: a skating ride, its rink moving
// round with its own camera and sound.
std::string parkWithASkatingRide() {
    std::ifstream in(std::string(XP_SOURCE_DIR) + "/scenes/park.json");
    nlohmann::json park = nlohmann::json::parse(in);
    park["objects"].push_back(nlohmann::json::parse(R"({"name": "Skating Ride",
        "position": [120, -1, 160], "components": [
        {"type": "Collider", "fields": {"shape": "Box", "size": [6, 4, 6], "trigger": true}},
        {"type": "ClickableObjects", "fields": {"buydialogue": "ShopCanvas/BuyDialog",
         "textGiftName": {"object": "ShopCanvas/BuyDialog/GiftName"},
         "textGiftPrice": {"object": "ShopCanvas/BuyDialog/GiftPrice"},
         "price": 4, "sells": "ride", "giftName": "Skating", "title": "Skating Ride",
         "rideAnimation": {"object": "Rink"}, "rideCamera": "Rink/RinkCam",
         "rideSound": {"object": "Rink"}}}]})"));
    park["objects"].push_back(nlohmann::json::parse(R"({"name": "Rink", "position": [120, 0, 170],
        "components": [{"type": "Mesh", "fields": {"shape": "Torus"}},
        {"type": "Animator", "enabled": false, "fields": {"path": [[120, 0, 170], [124, 0, 170]],
         "length": 8}},
        {"type": "AudioSource", "enabled": false, "fields": {"clip": "ParkMusic",
         "playOnCreate": true}}],
        "children": [{"name": "RinkCam", "on": false, "position": [0, 3, -8],
         "components": [{"type": "Camera", "fields": {"priority": 10}}]}]})"));
    return park.dump();
}

class Attractions : public testing::Test {
  protected:
    engine::Engine e;
    std::optional<std::string> error;

    void openPark(const std::string& text) {
        harness::setScenes(e, {{2, "Park", [this, text](engine::Engine& en) {
                                    error = engine::loadSceneText(en, text, "park.json");
                                }}});
        harness::open(e, 2);
        ASSERT_FALSE(error) << *error;
    }
    // The player walks into the zone, or taps the price tag where it stands.
    void offer(const std::string& name, bool tap) {
        engine::Object* tag = named(e, name);
        ASSERT_NE(tag, nullptr) << name;
        if (tap) {
            tag->get<game::ClickableObjects>()->onTap();
        } else {
            for (const auto& o : e.objects())
                if (o->tag() == "Player") o->setWorldPosition(tag->worldPosition());
        }
        e.step(harness::kStep);
    }
    std::string text(const std::string& name) {
        engine::Object* o = named(e, name);
        return o ? o->get<engine::UiText>()->text : "(none)";
    }
};

// Each of the park's attractions and the scene-made one, bought with 50 coins: what the buy
// dialog shows, what the selection holds, what the purchase costs and what it starts.
TEST_F(Attractions, EachSellsWhatItsSceneSays) {
    const struct {
        const char* name;
        bool tap;
        const char* title;
        const char* priceLine;
        const char* giftName;
        int price;
        int charged;
        const char* plays;  // the camera or the info line after the purchase, "" for none
    } cases[] = {
        {"Ride with Santa", false, "Ride with Santa", " For 5$", "Santa", 5, 5, "SantaCam"},
        {"Gas Ballon Visit", false, "Gas Ballon Visit", " For 3$", "ballon", 3, 3, "BallonCam"},
        {"Circus Show", false, "Circus Show", " For 7$", "Circus", 7, 7, "CircusCam"},
        {"Grand Show", false, "Grand Show", " For 30$", "Grand", 30, 0,
         "Please wait.. We are Working On it"},
        {"GiftBox", true, "GiftBox", "10$", "GiftBox", 10, 0, "Please wait for Christmas"},
        {"Teddy Bear", true, "Teddy Bear", "5$", "Teddy Bear", 5, 0, ""},
        {"Skating Ride", false, "Skating Ride", " For 4$", "Skating", 4, 4, "RinkCam"},
    };
    const std::string park = parkWithASkatingRide();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        e.clear();
        e.store().setInt("Money", 50);
        openPark(park);
        offer(c.name, c.tap);
        EXPECT_EQ(text("GiftName"), c.title);
        EXPECT_EQ(text("GiftPrice"), c.priceLine);
        EXPECT_EQ(e.runState<game::Sale>().giftName, c.giftName);
        EXPECT_EQ(e.runState<game::Sale>().price, c.price);

        first<game::InventorySystem>(e)->BuyButton();
        e.step(harness::kStep);
        EXPECT_EQ(e.store().getInt("Money"), 50 - c.charged);
        if (engine::Object* cam = named(e, c.plays)) {
            EXPECT_TRUE(cam->active());
            EXPECT_TRUE(first<game::InventorySystem>(e)->waitBaloon);
        } else {
            EXPECT_EQ(text("InfoText"), c.plays);
        }
    }
}

// Bought, the circus gives its show before the park loads afresh: the tent's camera on and its
// music playing for one round of the act, its bow, charged once, then build index 2 again.
TEST_F(Attractions, TheCircusGivesItsShowThenReloadsThePark) {
    std::ifstream in(std::string(XP_SOURCE_DIR) + "/scenes/park.json");
    std::stringstream park;
    park << in.rdbuf();
    e.store().setInt("Money", 10);
    openPark(park.str());
    offer("Circus Show", false);
    auto* shop = first<game::InventorySystem>(e);
    const engine::Ref<game::InventorySystem> before = shop->object().refTo(shop);
    shop->BuyButton();
    EXPECT_EQ(harness::countLines(e, "The show begins: Circus"), 1);
    const float length = named(e, "CircusAct")->get<engine::Animator>()->length;
    ASSERT_GT(length, 3);
    harness::run(e, length - 1);
    ASSERT_NE(before.get(), nullptr) << "the park reloaded before the show was over";
    EXPECT_EQ(engine::Camera::current(e), named(e, "CircusCam")->get<engine::Camera>());
    EXPECT_TRUE(named(e, "CircusAct")->get<engine::AudioSource>()->playing());
    EXPECT_TRUE(shop->waitBaloon);  // the children stay hidden during the show
    EXPECT_EQ(e.store().getInt("Money"), 3);

    // The act over, it takes its bow; then the park loads afresh.
    harness::run(e, 1.5);
    EXPECT_EQ(harness::countLines(e, "The show is over: Circus"), 1);
    ASSERT_NE(before.get(), nullptr);
    EXPECT_TRUE(named(e, "ShowEnd")->active());
    harness::run(e, game::InventorySystem::kShowEndSeconds);
    EXPECT_EQ(before.get(), nullptr);
    EXPECT_EQ(e.scenes().activeBuildIndex(), 2);
    EXPECT_EQ(e.store().getInt("Money"), 3);
    EXPECT_EQ(e.runState<game::Sale>().giftName, "Circus");  // the selection outlives the reload
}

}  // namespace
