#pragma once

#include <algorithm>
#include <vector>

namespace engine {

// The components of one kind that are enabled on active objects, in activation order. Kinds the
// engine visits every frame (colliders, bodies, cameras, buttons) keep themselves here from their
// activation hooks, so a frame walks them without searching every object.
template <class T>
class Tracked {
  public:
    void add(T* c) { items_.push_back(c); }
    void remove(T* c) { items_.erase(std::remove(items_.begin(), items_.end(), c), items_.end()); }
    const std::vector<T*>& items() const { return items_; }

  private:
    std::vector<T*> items_;
};

}  // namespace engine
