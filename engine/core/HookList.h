#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace engine {

class Component;

// The live components that have one kind of hook, in walk order: a key made of the object's
// creation order and the component's place on it. Hooks run during a walk may switch components
// on and off: a removal leaves a gap (closed at the next walk), and an insertion ahead of the
// walk is visited by it, as a walk over every object would.
//
// Keys and components are kept apart so a walk reads only the components: one pointer an entry,
// as a plain loop over pointers does.
class HookList {
  public:
    void insert(Component& c, std::uint64_t key) {
        const auto it = std::lower_bound(keys_.begin(), keys_.end(), key);
        const std::size_t at = static_cast<std::size_t>(it - keys_.begin());
        if (it != keys_.end() && *it == key) {  // back in its old place
            if (!components_[at]) --gaps_;
            components_[at] = &c;
            return;
        }
        keys_.insert(it, key);
        components_.insert(components_.begin() + static_cast<std::ptrdiff_t>(at), &c);
        if (cursor_ == kIdle) return;
        if (at <= cursor_) ++cursor_;
        if (key < end_) ++stop_;  // the walk reaches it (it sorts ahead of every later key)
    }

    void remove(std::uint64_t key) {
        const auto it = std::lower_bound(keys_.begin(), keys_.end(), key);
        const std::size_t at = static_cast<std::size_t>(it - keys_.begin());
        if (it == keys_.end() || *it != key || !components_[at]) return;
        components_[at] = nullptr;
        ++gaps_;
        // Close gaps outside walks once they are half the list, so a list walked rarely stays
        // small too.
        if (cursor_ == kIdle && gaps_ * 2 > keys_.size()) closeGaps();
    }

    // Visits the listed components with keys below end, in order. Every key listed before the
    // walk is below end (end is the next object's); only insertions during it can be beyond, so
    // the walk counts how far to go instead of reading keys.
    template <class F>
    void walk(std::uint64_t end, F&& f) {
        if (gaps_) closeGaps();
        end_ = end;
        stop_ = static_cast<std::size_t>(std::lower_bound(keys_.begin(), keys_.end(), end) -
                                         keys_.begin());
        for (cursor_ = 0; cursor_ < stop_; ++cursor_) {
            // Components are allocations of their own: ask for one a few ahead while this one
            // runs (a prefetch of a null or a gone component is harmless).
            if (cursor_ + kAhead < stop_) __builtin_prefetch(components_[cursor_ + kAhead]);
            if (Component* c = components_[cursor_]) f(*c);
        }
        cursor_ = kIdle;
    }

    bool empty() const { return keys_.size() == gaps_; }

  private:
    static constexpr std::size_t kAhead = 4;
    static constexpr std::size_t kIdle = std::numeric_limits<std::size_t>::max();

    void closeGaps() {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < keys_.size(); ++i)
            if (components_[i]) {
                keys_[kept] = keys_[i];
                components_[kept++] = components_[i];
            }
        keys_.resize(kept);
        components_.resize(kept);
        gaps_ = 0;
    }

    std::vector<std::uint64_t> keys_;
    std::vector<Component*> components_;  // null: a gap
    std::size_t gaps_ = 0;
    std::size_t cursor_ = kIdle;  // the entry being visited during a walk
    std::size_t stop_ = 0;        // during a walk: the entries below its end
    std::uint64_t end_ = 0;
};

}  // namespace engine
