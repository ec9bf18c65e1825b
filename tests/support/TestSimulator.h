#pragma once

#include "sdk/sim/Simulator.h"

// The simulator, with one more control for tests: advanceBy runs the networks ahead of the app's
// clock. Later app times keep that lead, so time flows on when the app drives the clock again.
class TestSimulator : public sdk::sim::Simulator {
  public:
    using Simulator::Simulator;

    void advanceTo(double appTime) {
        appTime_ = appTime;
        Simulator::advanceTo(appTime_ + lead_);
    }
    void advanceBy(double seconds) {
        lead_ += seconds;
        Simulator::advanceTo(appTime_ + lead_);
    }

  private:
    double appTime_ = 0;
    double lead_ = 0;
};
