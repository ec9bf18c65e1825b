#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Hooks.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Component;
class Engine;

// A scene object: a node of the transform tree carrying components. "Active" means switched on
// together with every parent, and woken (part of a live scene).
class Object : public std::enable_shared_from_this<Object> {
  public:
    Object(Engine& engine, std::string name);
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    Engine& engine() const { return engine_; }
    const std::string& name() const { return name_; }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }

    bool switchedOn() const { return switchedOn_; }
    // Runs activation and deactivation hooks (and creation hooks the first time) of every object
    // of the subtree whose active state changes.
    void setSwitchedOn(bool on);
    bool active() const { return active_; }

    Object* parent() const { return parent_; }
    const std::vector<Object*>& children() const { return children_; }
    void setParent(Object* parent);  // keeps local transform
    Object* root();
    // The path from the root, names joined by '/'.
    std::string path() const;
    Object* child(std::string_view name) const;

    // Transform. Rotations are quaternions; world values follow the parents (kept until this
    // object or a parent moves).
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) {
        localPosition_ = p;
        moved();
    }
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat r) {
        localRotation_ = r;
        moved();
    }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) {
        localScale_ = s;
        moved();
    }
    Vec3 worldPosition() const { return world().position; }
    void setWorldPosition(Vec3 p);
    Quat worldRotation() const { return world().rotation; }
    void setWorldRotation(Quat r);
    Vec3 worldScale() const { return world().scale; }
    Vec3 forward() const { return worldRotation().rotate({0, 0, 1}); }
    void lookAt(Vec3 target);
    void translateLocal(Vec3 delta);  // along the object's own axes

    // Components, in the order they were added. hooks: the listed hooks the component's type
    // overrides (hooksOf<T>()); a component claiming all of them is merely visited more.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    Component& addComponent(std::unique_ptr<Component> component, std::uint8_t hooks = AllHooks);
    template <class T, class... Args>
    T& add(Args&&... args) {
        return static_cast<T&>(
            addComponent(std::make_unique<T>(std::forward<Args>(args)...), hooksOf<T>()));
    }
    // The first component of type T on this object.
    template <class T>
    T* get() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    // Depth-first over the subtree, starting with this object.
    template <class T>
    T* findInChildren() const {
        if (auto* t = get<T>()) return t;
        for (Object* c : children_)
            if (auto* t = c->findInChildren<T>()) return t;
        return nullptr;
    }
    // Nearest first, walking up from this object to the root.
    template <class T>
    T* findInParents() const {
        for (const Object* o = this; o; o = o->parent_)
            if (auto* t = o->get<T>()) return t;
        return nullptr;
    }

    ObjectRef ref() { return ObjectRef(weak_from_this(), this); }
    template <class T>
    Ref<T> refTo(T* component) {
        return Ref<T>(weak_from_this(), component);
    }

    bool kept() const;  // survives scene loads (marked on its root)
    bool destroyed() const { return destroyed_; }

  private:
    friend class Engine;
    void refreshActive(bool parentActive);
    struct World {
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };
    const World& world() const {
        if (worldStale_) refreshWorld();
        return world_;
    }
    void refreshWorld() const;
    // A stale object's subtree is stale too, so marking stops at the first stale one.
    void moved() {
        if (!worldStale_) markStale();
    }
    void markStale();

    Engine& engine_;
    std::string name_;
    std::string tag_;
    bool switchedOn_ = true;
    bool active_ = false;
    bool woken_ = false;
    bool keep_ = false;
    bool template_ = false;  // a model to copy: never woken, never found
    bool destroyed_ = false;
    int sceneGeneration_ = 0;  // which scene load made it
    std::uint64_t order_ = 0;  // creation order among all objects
    // Its place among the physics pass's bodies, valid while contactPass_ names the pass.
    std::uint64_t contactPass_ = 0;
    std::size_t contactSlot_ = 0;
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_{1, 1, 1};
    mutable World world_;
    mutable bool worldStale_ = true;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
