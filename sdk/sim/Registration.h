#pragma once

#include <functional>

namespace sdk::sim {

// A registration of handlers with an SDK, undone when this is reset or destroyed. Once the
// undo returns, none of those handlers is called again, even by an event racing on the SDK's
// thread. Keep it as a member of the object whose handlers it holds.
class [[nodiscard]] Registration {
  public:
    Registration() = default;
    explicit Registration(std::function<void()> undo);
    Registration(Registration&& other) noexcept;
    Registration& operator=(Registration&& other) noexcept;
    ~Registration();

    void reset();

  private:
    std::function<void()> undo_;
};

}  // namespace sdk::sim
