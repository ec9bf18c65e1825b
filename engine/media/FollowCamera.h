#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

// Keeps its object at an offset from a target, looking at it.
class FollowCamera : public Component {
  public:
    static void describe(engine::TypeBuilder<FollowCamera>& t);
    ObjectRef target;
    Vec3 offset{0, 3, -6};

    void onLateFrame() override;
};

}  // namespace engine
