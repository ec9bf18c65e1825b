/*
 * Turns stored consent keys into request options. The order matters: the TCF keys set
 * nonPersonalised either way, then the US string can only switch restrictions on, so an opt-out
 * holds even with full TCF consent.
 */
#include "sdk/sim/PrivacyKeys.h"

#include <string>

#include "engine/store/Store.h"

namespace sdk::sim {
namespace {

// Position n (from 1) of a string of '0' and '1', as the in-app keys write their bits.
bool bitAt(const std::string& bits, int n) {
    // A string too short for the position means no consent: vendor 42 in 40 characters fails the
    // size test before bits[41] is read.
    return n >= 1 && static_cast<std::size_t>(n) <= bits.size() && bits[n - 1] == '1';
}

}  // namespace

RequestOptions privacySignals(const engine::Store* store, int vendorId) {
    RequestOptions options;
    if (!store) return options;
    using Type = engine::Store::Entry::Type;
    if (const auto type = store->typeOf("IABTCF_gdprApplies")) {
        // -1 marks a value that is not an int: it passes the test against 0 but fails applies ==
        // 1.
        const int applies = *type == Type::Int ? store->getInt("IABTCF_gdprApplies") : -1;
        if (applies != 0) {
            const std::string purposes = store->getString("IABTCF_PurposeConsents");
            const bool personalised = applies == 1 && bitAt(purposes, 1) && bitAt(purposes, 3) &&
                                      bitAt(purposes, 4) &&
                                      bitAt(store->getString("IABTCF_VendorConsents"), vendorId);
            options.nonPersonalised = !personalised;
        }
    }
    const std::string usPrivacy = store->getString("IABUSPrivacy_String");
    if (usPrivacy.size() == 4 && usPrivacy[0] == '1' && usPrivacy[2] == 'Y') {
        options.restrictedProcessing = true;
        options.nonPersonalised = true;
    }
    return options;
}

}  // namespace sdk::sim
