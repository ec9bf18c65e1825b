#pragma once

#include <memory>

namespace engine {

class Object;

// A reference typed into the scene. It reads as null once its object is gone, so a component
// holding one never touches a destroyed object.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::weak_ptr<Object> owner, T* target) : owner_(std::move(owner)), target_(target) {}

    T* get() const { return owner_.expired() ? nullptr : target_; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    const std::weak_ptr<Object>& owner() const { return owner_; }

  private:
    std::weak_ptr<Object> owner_;
    T* target_ = nullptr;
};

using ObjectRef = Ref<Object>;

}  // namespace engine
