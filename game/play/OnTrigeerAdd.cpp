#include "game/play/OnTrigeerAdd.h"

#include "ads/mediation/GuardedAdCall.h"
#include "engine/core/Engine.h"
#include "engine/scene_io/Registry.h"

using game::OnTrigeerAdd;

void OnTrigeerAdd::describe(engine::TypeBuilder<OnTrigeerAdd>& t) {
    t.field("distance", &OnTrigeerAdd::distance, "to the player, as measured in the latest frame");
    t.field("Player", &OnTrigeerAdd::Player, "the player, found at the first frame");
    t.field("isAdd", &OnTrigeerAdd::isAdd, "armed until the spot has asked for its interstitial");
}

namespace game {

void OnTrigeerAdd::onFirstFrame() {
    engine::Object* player = engine().findByTag("Player");
    Player = player ? player->ref() : engine::ObjectRef();
}

void OnTrigeerAdd::onFrame() {
    // Without a player (none at the first frame, or it is gone) there is nothing to measure.
    const engine::Object* player = Player.get();
    if (!player) return;
    distance = engine::distance(object().worldPosition(), player->worldPosition());
    engine().log().line(engine::toText(distance));
    if (distance > kReach || distance < 0 || !isAdd) return;
    engine().log().line("AddCall");
    ads::guardedShowAllInterstitialAds(engine());
    // Spent whatever the call found: no host or no connection is not retried.
    isAdd = false;
}

}  // namespace game
