/*
 * Compares the global registry with a table of the park's component types, their field names and
 * their operation names. Each row is looked up by type name, and its names are gathered in
 * registry order and matched against the expected lists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene_io/Registry.h"

namespace {

struct Registered {
    const char* type;
    std::vector<std::string> fields;
    std::vector<std::string> operations;
};

// Scene files and buttons reach the park's components by these names only.
TEST(PlayRegistration, EveryComponentWithItsSceneFieldsAndOperations) {
    // Order counts as well as spelling, because whole lists are compared: an added, missing,
    // renamed or moved field fails its row. A new field therefore needs its name here at the same
    // position.
    const Registered table[] = {
        {"PlayerActive",
         {"inventryPlayerActiveBallonWait", "child1", "child2", "child3", "child4", "mySkin",
          "isEscapedPressed", "pausetxt", "hideText", "pauseRect", "homeRect", "restartRect",
          "resumeRect", "pauseTitleRect"},
         {}},
        {"ClickableObjects",
         {"buydialogue", "textGiftName", "textGiftPrice", "textInfo", "price", "sells", "offeredBy",
          "giftName", "title", "titleKey", "priceLine", "priceLineKey", "rideAnimation",
          "rideCamera", "rideSound", "showEnd", "sceneIndex", "message", "messageKey"},
         {}},
        {"InventorySystem",
         {"waitBaloon", "buydialogue", "addDialogue", "infotext", "total"},
         {"BuyButton", "CanelDialogue", "BuyAdd"}},
        {"OnTrigeerAdd", {"distance", "Player", "isAdd"}, {}},
        {"PositionGorrila", {"gorilla"}, {}},
        {"BnirdsPatrol",
         {"patrolPoints", "patrolWalkSpeed", "patrolWalkAnimationList", "patrolIdleAnimationList",
          "delayAtPatrolPointMin", "delayAtPatrolPointMax", "roar4LegsSound"},
         {}},
        {"AllAnimPlay", {"AllDanceAnims"}, {}},
        {"CameraShake", {"bigRadius", "bigSpeed", "smallRadius", "smallSpeed"}, {}},
    };
    for (const Registered& r : table) {
        const engine::TypeInfo* type = engine::Registry::global().find(r.type);
        // Stops the test here, since the lines below read through the pointer; the mismatches
        // further down let the remaining rows run.
        ASSERT_NE(type, nullptr) << r.type;
        std::vector<std::string> fields, operations;
        for (const auto& f : type->fields) fields.push_back(f.name);
        for (const auto& o : type->operations) operations.push_back(o.name);
        EXPECT_EQ(fields, r.fields) << r.type;
        EXPECT_EQ(operations, r.operations) << r.type;
    }
}

}  // namespace
