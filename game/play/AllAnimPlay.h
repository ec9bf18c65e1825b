#pragma once

#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"

namespace game {

// Plays a list of dance clips on its object, one after another, once.
class AllAnimPlay : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<AllAnimPlay>& t);
    std::vector<engine::AnimationClipPtr> AllDanceAnims;

    void onFrame() override;

  private:
    engine::Routine QueueAnim(std::vector<engine::AnimationClipPtr> clips);

    bool queueStarted_ = false;
};

}  // namespace game
