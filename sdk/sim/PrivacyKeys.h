#pragma once

#include "sdk/sim/RequestOptions.h"

namespace engine {
class Store;
}

namespace sdk::sim {

// What one network may do with a request, read from the consent keys the app stored (IAB's
// in-app keys: IABTCF_gdprApplies, IABTCF_PurposeConsents, IABTCF_VendorConsents and
// IABUSPrivacy_String), as a phone's ad SDK reads the app's preferences at each request:
// - where the TCF applies, ads are personalised only with consent to storing and reading
//   information on the device (purpose 1), to a personalised ads profile (3) and to selecting
//   personalised ads (4), and to the network's own vendor id; otherwise non-personalised;
// - a IABTCF_gdprApplies that is not the int 0 or 1 is taken as applying with no consent;
// - a US opt-out of sale and sharing ("1?Y?") is restricted processing, never personalised.
// No keys (or no store) leave the request as the SDK was configured.
RequestOptions privacySignals(const engine::Store* store, int vendorId);

}  // namespace sdk::sim
