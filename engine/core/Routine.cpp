#include "engine/core/Routine.h"

#include "engine/core/Engine.h"

namespace engine {

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.resumeAfterFrame = p.engine->time().frame();
    p.resumeAtTime = -1;
}

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    // A wait always lasts into a later frame, even a wait of zero seconds.
    p.resumeAfterFrame = p.engine->time().frame();
    p.resumeAtTime = p.engine->time().time() + seconds;
}

}  // namespace engine
