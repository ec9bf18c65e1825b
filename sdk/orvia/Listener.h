#pragma once

#include <cstdint>
#include <functional>

namespace sdk::sim {
class Simulator;
}

namespace sdk::orvia {

// Base of every object the Orvia SDK calls back. Calls reach it on the main thread, posted to
// the main-thread queue; one still pending when the object is destroyed is dropped.
class Listener {
  public:
    Listener();
    virtual ~Listener();
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    // For the SDK: names a listener without touching it later; taken while it surely lives.
    struct Token {
        std::uint64_t id = 0;  // 0: no listener
    };
    static Token tokenOf(const Listener* listener) { return Token{listener ? listener->id_ : 0}; }
    // Posts `call` to the main thread, to run only while that listener lives.
    static void post(sim::Simulator& sim, Token listener, std::function<void()> call);

  private:
    const std::uint64_t id_;
};

}  // namespace sdk::orvia
