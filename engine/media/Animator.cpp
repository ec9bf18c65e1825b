/*
 * Moves its object round a closed path, one step per late frame.
 */
#include "engine/media/Animator.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/scene_io/Registry.h"

namespace engine {

void Animator::describe(engine::TypeBuilder<Animator>& t) {
    t.field("path", &Animator::path,
            "the local positions its object moves through, round and round");
    t.field("length", &Animator::length, "seconds of frame time for one round");
}

void Animator::onLateFrame() {
    elapsed_ += engine().time().frameSeconds();
    // One point gives nothing to move between, and a length of 0 would break the division below.
    if (path.size() < 2 || length <= 0) return;
    // With 4 points, a length of 10 and 6 seconds elapsed, phase is 2.4: 40% of the way from point
    // 2 to point 3.
    const float phase = std::fmod(elapsed_, length) / length * static_cast<float>(path.size());
    const std::size_t i = static_cast<std::size_t>(phase) % path.size();
    // The remainder joins the last point back to the first.
    const Vec3 a = path[i], b = path[(i + 1) % path.size()];
    const float f = phase - std::floor(phase);
    object().setLocalPosition(a + (b - a) * f);
}

}  // namespace engine
