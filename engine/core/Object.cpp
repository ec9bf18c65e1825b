/*
 * Keeps two things in step along the object tree: which objects are active, and where each stands
 * in the world. Active state is pushed down at once, from setSwitchedOn or setParent through
 * refreshActive, which tells the engine of each change. World transforms are pulled: a move only
 * marks the subtree stale, and the next read recomputes through the parents.
 */
#include "engine/core/Object.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace engine {

Object::Object(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {}

Object::~Object() = default;

void Object::setSwitchedOn(bool on) {
    if (on == switchedOn_) return;
    switchedOn_ = on;
    refreshActive(parent_ ? parent_->active_ : true);
}

void Object::refreshActive(bool parentActive) {
    const bool now = woken_ && !destroyed_ && switchedOn_ && parentActive;
    // An unchanged object ends the walk, since children depend on their parent only through
    // active_.
    if (now == active_) return;
    // Set before the engine is told, so a hook that reads or switches this object sees the new
    // state.
    active_ = now;
    if (now)
        engine_.objectActivated(*this);
    else
        engine_.objectDeactivated(*this);
    // A hook above may have changed this object again; children follow what holds now.
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->refreshActive(active_);
}

void Object::setParent(Object* parent) {
    if (parent == parent_) return;
    // The walk starts at parent itself, so an object cannot become its own parent either.
    for (Object* p = parent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    moved();
    refreshActive(parent_ ? parent_->active_ : true);
}

Object* Object::root() {
    Object* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

std::string Object::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

Object* Object::child(std::string_view name) const {
    for (Object* c : children_)
        if (c->name_ == name) return c;
    return nullptr;
}

bool Object::kept() const {
    const Object* o = this;
    while (o->parent_) o = o->parent_;
    return o->keep_;
}

void Object::refreshWorld() const {
    if (!parent_) {
        world_ = {localPosition_, localRotation_, localScale_};
    } else {
        // Reading the parent refreshes it first, so a fresh object never sits under a stale one;
        // moved() relies on this to stop early.
        const World& p = parent_->world();
        // Scale applies first, then rotation, then offset: under an unrotated parent at x 10 with
        // scale 2, local x 1 gives 12.
        world_ = {p.position + p.rotation.rotate(localPosition_ * p.scale),
                  p.rotation * localRotation_, p.scale * localScale_};
    }
    worldStale_ = false;
}

void Object::markStale() {
    worldStale_ = true;
    for (Object* c : children_) c->moved();
}

void Object::setWorldPosition(Vec3 p) {
    if (!parent_) {
        setLocalPosition(p);
        return;
    }
    // Undoes refreshWorld in reverse order: offset, rotation, then scale.
    const Vec3 local = parent_->worldRotation().inverse().rotate(p - parent_->worldPosition());
    const Vec3 s = parent_->worldScale();
    // On an axis the parent scales to 0 no local value can reach the target, so it gets 0 instead
    // of a division by zero.
    auto safe = [](float v, float d) { return d != 0 ? v / d : 0.0f; };
    setLocalPosition({safe(local.x, s.x), safe(local.y, s.y), safe(local.z, s.z)});
}

void Object::setWorldRotation(Quat r) {
    setLocalRotation(parent_ ? parent_->worldRotation().inverse() * r : r);
}

void Object::lookAt(Vec3 target) {
    setWorldRotation(Quat::facing(target - worldPosition()));
}

void Object::translateLocal(Vec3 delta) {
    setWorldPosition(worldPosition() + worldRotation().rotate(delta));
}

Component& Object::addComponent(std::unique_ptr<Component> component, std::uint8_t hooks) {
    component->object_ = this;
    // The size before the push is the component's index in components_.
    component->slot_ = static_cast<std::uint32_t>(components_.size());
    component->hooks_ = hooks;
    components_.push_back(std::move(component));
    Component& added = *components_.back();
    engine_.componentAdded(added);
    return added;
}

}  // namespace engine
