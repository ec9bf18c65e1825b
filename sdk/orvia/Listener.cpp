#include "sdk/orvia/Listener.h"

#include <atomic>
#include <mutex>
#include <unordered_set>

#include "engine/core/MainThreadQueue.h"
#include "sdk/sim/Simulator.h"

namespace sdk::orvia {
namespace {

// Live listeners by id (ids are never reused, unlike addresses). The delivery lock is held
// while a call runs and taken by a listener's destructor.
struct Live {
    std::recursive_mutex mutex;
    std::unordered_set<std::uint64_t> ids;
    std::atomic<std::uint64_t> lastId{0};
};

Live& live() {
    static auto* instance = new Live;  // never destroyed: listeners may outlive static teardown
    return *instance;
}

}  // namespace

Listener::Listener() : id_(++live().lastId) {
    std::lock_guard lock(live().mutex);
    live().ids.insert(id_);
}

Listener::~Listener() {
    std::lock_guard lock(live().mutex);
    live().ids.erase(id_);
}

void Listener::post(sim::Simulator& sim, Token listener, std::function<void()> call) {
    if (listener.id == 0) return;
    sim.mainQueue().post([id = listener.id, call = std::move(call)] {
        std::lock_guard lock(live().mutex);
        if (live().ids.contains(id)) call();
    });
}

}  // namespace sdk::orvia
