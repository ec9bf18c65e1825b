// What a stand-in makes of the consent keys in the app's store, at each request.
#include <gtest/gtest.h>

#include <functional>

#include "engine/store/Store.h"
#include "sdk/sim/PrivacyKeys.h"

using sdk::sim::privacySignals;
using sdk::sim::RequestOptions;

namespace {

// Consent strings hold one character per vendor or purpose, counted from 1, so vendor 42 is read
// at index 41, the last character of vendors below.
constexpr int kVendor = 42;

TEST(PrivacyKeys, PersonalisedOnlyWithThePurposesAndTheVendorsOwnConsent) {
    const RequestOptions untagged{};
    const RequestOptions nonPersonalised{.maxContentRating = "", .nonPersonalised = true};
    const RequestOptions restricted{
        .maxContentRating = "", .nonPersonalised = true, .restrictedProcessing = true};
    std::string vendors(kVendor, '0');
    vendors.back() = '1';
    const struct {
        const char* name;
        std::function<void(engine::Store&)> set;
        RequestOptions expected;
    } cases[] = {
        {"no keys", [](engine::Store&) {}, untagged},
        {"the TCF does not apply", [](engine::Store& s) { s.setInt("IABTCF_gdprApplies", 0); },
         untagged},
        {"every purpose and the vendor",
         [&](engine::Store& s) {
             s.setInt("IABTCF_gdprApplies", 1);
             // Purposes 1, 2, 3, 4 and 7 are set. The next row differs in the first character
             // alone, so the lost purpose 1 is what turns the request non-personalised.
             s.setString("IABTCF_PurposeConsents", "11110010000");
             s.setString("IABTCF_VendorConsents", vendors);
         },
         untagged},
        {"no consent to store information on the device",
         [&](engine::Store& s) {
             s.setInt("IABTCF_gdprApplies", 1);
             s.setString("IABTCF_PurposeConsents", "01110010000");
             s.setString("IABTCF_VendorConsents", vendors);
         },
         nonPersonalised},
        {"another vendor's consent only",
         [](engine::Store& s) {
             s.setInt("IABTCF_gdprApplies", 1);
             s.setString("IABTCF_PurposeConsents", "11110010000");
             // 43 characters with the '1' at index 42, which is vendor 43; index 41 holds '0'.
             // Reading one place too far would take this for consent.
             s.setString("IABTCF_VendorConsents", std::string(41, '0') + "01");
         },
         nonPersonalised},
        {"applies with no other key", [](engine::Store& s) { s.setInt("IABTCF_gdprApplies", 1); },
         nonPersonalised},
        {"gdprApplies as a string",
         [&](engine::Store& s) {
             // A string "1" in place of the integer is not accepted as an answer, even with full
             // consent beside it: the request falls back to non-personalised rather than untagged.
             s.setString("IABTCF_gdprApplies", "1");
             s.setString("IABTCF_PurposeConsents", "11110010000");
             s.setString("IABTCF_VendorConsents", vendors);
         },
         nonPersonalised},
        {"gdprApplies of 2", [](engine::Store& s) { s.setInt("IABTCF_gdprApplies", 2); },
         nonPersonalised},
        {"a US opt-out", [](engine::Store& s) { s.setString("IABUSPrivacy_String", "1YYN"); },
         restricted},
        {"a US notice without opt-out",
         [](engine::Store& s) { s.setString("IABUSPrivacy_String", "1YNN"); }, untagged},
    };
    // A new store for each row keeps one row's keys from reaching the next. The two US strings
    // differ in their third character, where Y gives restricted and N leaves the request untagged.
    for (const auto& c : cases) {
        engine::Store store;
        c.set(store);
        EXPECT_EQ(privacySignals(&store, kVendor), c.expected) << c.name;
    }
    // Having no store is treated like a store with no keys.
    EXPECT_EQ(privacySignals(nullptr, kVendor), untagged);
}

}  // namespace
