#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A state-driven animation that runs while the component is enabled. Ours moves its object
// along a closed path of local positions, once round in `length` seconds of frame time.
class Animator : public Component {
  public:
    static void describe(engine::TypeBuilder<Animator>& t);
    std::vector<Vec3> path;
    float length = 10.0f;

    void onLateFrame() override;

  private:
    float elapsed_ = 0;
};

}  // namespace engine
