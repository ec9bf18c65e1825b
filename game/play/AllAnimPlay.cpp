/*
 * The first frame starts one routine that walks the clip list and paces itself by clip lengths;
 * later frames return at once.
 */
#include "game/play/AllAnimPlay.h"

#include "engine/core/Engine.h"
#include "engine/media/Animation.h"
#include "engine/scene_io/Registry.h"

using game::AllAnimPlay;

void AllAnimPlay::describe(engine::TypeBuilder<AllAnimPlay>& t) {
    t.field("AllDanceAnims", &AllAnimPlay::AllDanceAnims,
            "the dance clips it plays one after another, once");
}

namespace game {

void AllAnimPlay::onFrame() {
    if (queueStarted_) return;
    startRoutine(QueueAnim(AllDanceAnims));
    queueStarted_ = true;
}

// Taken by value, so the coroutine owns its copy and `clip` stays valid across the wait even if
// AllDanceAnims changes.
engine::Routine AllAnimPlay::QueueAnim(std::vector<engine::AnimationClipPtr> clips) {
    for (std::size_t index = 0; index < clips.size(); ++index) {
        engine().log().line("Index " + engine::toText(static_cast<double>(index)));
        const engine::AnimationClipPtr& clip = clips[index];
        if (!clip) continue;  // an empty slot in the list
        // Without an animation component the queue still keeps its timing.
        if (engine::Animation* animation = object().get<engine::Animation>()) {
            animation->defaultClip = clip;
            animation->play();
        }
        // Clips of 2 and 3 seconds start about 0 and 2 seconds in; an empty slot adds no wait.
        co_await engine::waitSeconds(clip->length);
    }
}

}  // namespace game
