#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/time/Routine.h"

namespace engine {

class Engine;
class Gui;
template <class C>
class TypeBuilder;  // a component type's fields and operations, for the registry

// A behaviour on a scene object. The engine calls the hooks at fixed points of each frame
// (see docs/architecture.md); every hook defaults to doing nothing.
class Component {
  public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Object& object() const { return *object_; }
    Engine& engine() const { return object_->engine(); }

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled on an active object.
    bool isLive() const { return enabled_ && object_->active(); }

    // Lifecycle hooks.
    virtual void onCreate() {}
    // Once, right after the scene (or copy) that made the object is built, whether the object is
    // active or not: work that must start with the scene while its object waits switched off.
    // On a switched-off object it comes before creation.
    virtual void onBuilt() {}
    virtual void onActivate() {}
    virtual void onDeactivate() {}
    virtual void onFirstFrame() {}
    virtual void onFrame() {}
    virtual void onLateFrame() {}
    virtual void onGui(Gui&) {}
    virtual void onFocus(bool) {}
    virtual void onZoneEnter(Object&) {}
    virtual void onZoneExit(Object&) {}
    virtual void onTap() {}
    virtual void onTeardown() {}

    // Timed work on game time; it all dies with the component.
    template <class T>
    void callAfter(double seconds, void (T::*operation)()) {
        T* self = static_cast<T*>(this);
        scheduleCall(seconds, -1, [self, operation] { (self->*operation)(); });
    }
    void callAfter(double seconds, std::function<void()> call) {
        scheduleCall(seconds, -1, std::move(call));
    }
    template <class T>
    void callRepeating(double first, double period, void (T::*operation)()) {
        T* self = static_cast<T*>(this);
        scheduleCall(first, period, [self, operation] { (self->*operation)(); });
    }
    void startRoutine(Routine routine);

    // A handle that reads null once this component is gone.
    template <class T>
    Ref<T> self(T* typed) {
        return object_->refTo(typed);
    }

    bool created() const { return created_; }
    // The listed hooks this component's type overrides.
    std::uint8_t hooks() const { return hooks_; }

  protected:
    // Takes this component off the walk of one of its listed hooks while that hook would do
    // nothing, or puts it back (a pass under way reaches it if it has not passed it yet).
    void setHookIdle(Hook hook, bool idle);

  private:
    friend class Object;
    friend class Engine;
    void scheduleCall(double delay, double period, std::function<void()> call);

    Object* object_ = nullptr;
    std::uint32_t slot_ = 0;  // index on the object
    std::uint8_t hooks_ = AllHooks;
    std::uint8_t idleHooks_ = 0;  // kept off their walks by setHookIdle()
    bool enabled_ = true;
    bool created_ = false;
    bool activated_ = false;  // activation hook in effect
    bool firstFramePending_ = false;
    bool firstFrameDone_ = false;
};

}  // namespace engine
