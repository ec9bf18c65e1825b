#pragma once

#include "engine/platform/Input.h"

namespace engine {

// Sees every platform event as it enters the engine, and each frame's length before the frame
// runs: a recording of the play. The backends and the scenario runner reach the engine only
// through Input and Application, so one observer sees every event of either.
class EventObserver {
  public:
    virtual ~EventObserver() = default;
    virtual void input(const Input::Event& event) = 0;
    virtual void focus(bool focus) = 0;
    virtual void lowMemory() = 0;
    virtual void frame(double seconds) = 0;
};

}  // namespace engine
