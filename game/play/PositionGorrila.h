#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace game {

// Places one copy of the gorilla model at its fixed spot in the park when the scene starts.
class PositionGorrila : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<PositionGorrila>& t);
    engine::ObjectRef gorilla;  // the model to copy

    static constexpr engine::Vec3 kPosition{165.9893f, -1.490116f, 168.5271f};

    void onFirstFrame() override;
};

}  // namespace game
