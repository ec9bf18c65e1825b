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
    void add(T* c) {
        items_.push_back(c);
        ++changes_;
    }
    void remove(T* c) {
        items_.erase(std::remove(items_.begin(), items_.end(), c), items_.end());
        ++changes_;
    }
    const std::vector<T*>& items() const { return items_; }
    // Counts additions and removals, so a walk can tell whether what it derived still holds.
    unsigned long changes() const { return changes_; }

  private:
    std::vector<T*> items_;
    unsigned long changes_ = 0;
};

}  // namespace engine
