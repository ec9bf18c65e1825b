/*
 * Passes the region question to the simulator, or answers Region::Other at once when there is
 * none.
 */
#include "sdk/consent/Region.h"

#include "sdk/sim/Simulator.h"

namespace sdk::consent {

void askRegion(engine::Engine& app, std::function<void(Region)> answer) {
    if (sim::Simulator* sim = sim::Simulator::of(app)) {
        sim->askRegion(std::move(answer));
        return;
    }
    answer(Region::Other);
}

}  // namespace sdk::consent
