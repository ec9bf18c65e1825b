#include "sdk/consent/Region.h"

#include "sdk/sim/Simulator.h"

namespace sdk::consent {

void askRegion(std::function<void(Region)> answer) {
    if (sim::Simulator* sim = sim::Simulator::current()) {
        sim->askRegion(std::move(answer));
        return;
    }
    answer(Region::Other);
}

}  // namespace sdk::consent
