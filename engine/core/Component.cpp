/*
 * Passes a component's switches and timed work on to its engine, changing the component's own
 * flags before the engine is told.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"

namespace engine {

void Component::setEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    // On an inactive object only the flag changes; activation reads it later.
    if (!object_->active()) return;
    if (on)
        engine().componentActivated(*this);
    else if (activated_)
        engine().componentDeactivated(*this);
}

void Component::setHookIdle(Hook hook, bool idle) {
    if (idle == ((idleHooks_ & hook) != 0)) return;
    idleHooks_ ^= hook;
    // Without an object, only the bit is kept for enlist().
    if (object_) engine().hookIdled(*this, hook, idle);
}

void Component::startRoutine(Routine routine) {
    engine().startRoutine(*this, std::move(routine));
}

void Component::scheduleCall(double delay, double period, std::function<void()> call) {
    engine().scheduleCall(*this, delay, period, std::move(call));
}

}  // namespace engine
