#pragma once

#include <vector>

namespace engine {

// Turns the time measured between shown frames into frame lengths of whole display intervals:
// each frame counts the number of intervals nearest to the time since the last one (at least
// one, at most `longest` seconds), and what is left over carries to the next, so the game keeps
// to the wall clock (a display a little faster than its rate runs it that little faster), and a
// steady display gives frames of one length: an idle stretch is one run of equal frames, and a
// recording of the play stays small.
class FramePacer {
  public:
    // `interval` in seconds; 0 when the display does not tell: it is then learnt from the
    // first frames, which keep their measured lengths meanwhile.
    FramePacer(double interval, double longest);
    double next(double measured);
    double interval() const { return interval_; }

  private:
    double interval_;
    double longest_;
    double carry_ = 0;
    std::vector<double> seen_;  // measured while the interval is being learnt
};

}  // namespace engine
