/*
 * Compares the stored wallet with the amount seen last frame and plays a clip on any difference,
 * picked by its direction.
 */
#include "game/play/CoinChime.h"

#include "engine/core/Engine.h"
#include "engine/media/AudioSource.h"
#include "engine/scene_io/Registry.h"
#include "engine/store/Store.h"
#include "game/state/StoredKeys.h"

using game::CoinChime;

void CoinChime::describe(engine::TypeBuilder<CoinChime>& t) {
    t.field("source", &CoinChime::source, "the sound source it plays on");
    t.field("coins", &CoinChime::coins, "played when the wallet grows");
    t.field("purchase", &CoinChime::purchase, "played when the wallet shrinks");
}

namespace game {

void CoinChime::onFirstFrame() {
    // Money already held at the start must not ring.
    last_ = engine().store().getInt(keys::kMoney);
}

void CoinChime::onFrame() {
    const int money = engine().store().getInt(keys::kMoney);
    if (money == last_) return;
    engine::AudioSource* s = source.get();
    if (s) {
        s->clip = money > last_ ? coins : purchase;
        s->play();
    }
    // Updated even without a source, so a missed change is not rung later.
    last_ = money;
}

}  // namespace game
