#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "sdk/sim/Registration.h"

namespace sdk::sim {

// Handlers registered with an SDK and raised on its thread. The delivery lock is held while a
// handler runs and taken by the undo, so nothing reaches a handler after its registration is
// undone. The lock is re-entrant: a handler may register or undo on the SDK's thread. Make it
// with std::make_shared.
template <class Handlers>
class Subscribers : public std::enable_shared_from_this<Subscribers<Handlers>> {
  public:
    Registration add(Handlers handlers) {
        std::lock_guard lock(mutex_);
        const std::uint64_t id = ++lastId_;
        entries_.emplace(id, std::move(handlers));
        return Registration([weak = this->weak_from_this(), id] {
            if (auto self = weak.lock()) self->remove(id);
        });
    }

    // Calls `use` with the handlers of each registration made before this call began.
    template <class Use>
    void forEach(Use&& use) {
        std::lock_guard lock(mutex_);
        std::vector<std::uint64_t> ids;
        for (const auto& entry : entries_) ids.push_back(entry.first);
        for (std::uint64_t id : ids) {
            const auto it = entries_.find(id);
            if (it == entries_.end()) continue;  // undone by an earlier handler
            const Handlers copy = it->second;    // a handler may undo its own registration
            use(copy);
        }
    }

  private:
    void remove(std::uint64_t id) {
        std::lock_guard lock(mutex_);
        entries_.erase(id);
    }

    std::recursive_mutex mutex_;
    std::map<std::uint64_t, Handlers> entries_;
    std::uint64_t lastId_ = 0;
};

}  // namespace sdk::sim
