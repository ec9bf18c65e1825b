#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

// A spot in the park that asks for one interstitial the first time the player comes within
// 1 world unit of it, and stays silent after that until the scene is loaded again.
class OnTrigeerAdd : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<OnTrigeerAdd>& t);
    float distance = 0;        // to the player, as measured in the latest frame
    engine::ObjectRef Player;  // the object tagged "Player", looked up at the first frame
    bool isAdd = true;         // armed until the spot has asked once

    static constexpr float kReach = 1.0f;

    void onFirstFrame() override;
    void onFrame() override;
};

}  // namespace game
