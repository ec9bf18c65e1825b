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
class HookList {
  public:
    void insert(Component& c, std::uint64_t key) {
        auto it = std::lower_bound(entries_.begin(), entries_.end(), key,
                                   [](const Entry& e, std::uint64_t k) { return e.key < k; });
        if (it != entries_.end() && it->key == key) {  // back in its old place
            if (!it->component) --gaps_;
            it->component = &c;
            return;
        }
        const std::size_t at = static_cast<std::size_t>(it - entries_.begin());
        entries_.insert(it, {key, &c});
        if (cursor_ != kIdle && at <= cursor_) ++cursor_;
    }

    void remove(std::uint64_t key) {
        auto it = std::lower_bound(entries_.begin(), entries_.end(), key,
                                   [](const Entry& e, std::uint64_t k) { return e.key < k; });
        if (it == entries_.end() || it->key != key || !it->component) return;
        it->component = nullptr;
        ++gaps_;
        // Close gaps outside walks once they are half the list, so a list walked rarely stays
        // small too.
        if (cursor_ == kIdle && gaps_ * 2 > entries_.size()) closeGaps();
    }

    // Visits the listed components with keys below end, in order.
    template <class F>
    void walk(std::uint64_t end, F&& f) {
        if (gaps_) closeGaps();
        for (cursor_ = 0; cursor_ < entries_.size(); ++cursor_) {
            const Entry e = entries_[cursor_];
            if (e.key >= end) break;
            if (e.component) f(*e.component);
        }
        cursor_ = kIdle;
    }

    bool empty() const { return entries_.size() == gaps_; }

  private:
    static constexpr std::size_t kIdle = std::numeric_limits<std::size_t>::max();
    struct Entry {
        std::uint64_t key;
        Component* component;  // null: a gap
    };

    void closeGaps() {
        std::erase_if(entries_, [](const Entry& e) { return !e.component; });
        gaps_ = 0;
    }

    std::vector<Entry> entries_;
    std::size_t gaps_ = 0;
    std::size_t cursor_ = kIdle;  // the entry being visited during a walk
};

}  // namespace engine
