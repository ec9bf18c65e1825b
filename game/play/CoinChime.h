#pragma once

#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
}

namespace game {

// Rings when the wallet changes: one clip when coins arrive, another when a purchase takes them.
class CoinChime : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<CoinChime>& t);
    engine::Ref<engine::AudioSource> source;
    engine::AudioClipPtr coins;     // the wallet grew
    engine::AudioClipPtr purchase;  // the wallet shrank

    void onFirstFrame() override;
    void onFrame() override;

  private:
    int last_ = 0;
};

}  // namespace game
