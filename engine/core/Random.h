#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The game's one random source; a seed makes a run repeatable.
class Random {
  public:
    explicit Random(std::uint64_t seed = 1) : gen_(seed) {}
    void seed(std::uint64_t seed) { gen_.seed(seed); }

    int range(int low, int high);        // uniform in [low, high); low when the range is empty
    float range(float low, float high);  // uniform in [low, high], both ends included
    float value();                       // uniform in [0, 1], both ends included

  private:
    std::mt19937_64 gen_;
};

}  // namespace engine
