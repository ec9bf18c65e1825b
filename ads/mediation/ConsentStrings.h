#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The consent strings the kit stores for the ad SDKs: IAB's TCF v2.2 TC string (its core and
// disclosed-vendors segments), the US Privacy string and a GPP string with the US national
// section. Bit-exact to IAB's formats, so that any SDK's decoder reads them.
namespace ads::consent_strings {

inline constexpr int kPurposes = 11;  // of TCF v2.2

struct TcModel {
    std::int64_t created = 0;      // deciseconds since 1970
    std::int64_t lastUpdated = 0;  // deciseconds since 1970
    int cmpId = 0;
    int cmpVersion = 0;
    int consentScreen = 0;
    std::string consentLanguage = "EN";  // two letters A-Z
    int vendorListVersion = 0;
    int policyVersion = 4;
    bool isServiceSpecific = true;  // an app's own CMP: its answer holds for this app only
    bool useNonStandardTexts = false;
    // Bits as '0' and '1', the first for feature or purpose 1, as the in-app keys write them.
    std::string specialFeatureOptIns = std::string(12, '0');
    std::string purposeConsents = std::string(24, '0');
    std::string purposeLegitimateInterests = std::string(24, '0');
    bool purposeOneTreatment = false;
    std::string publisherCC = "AA";
    std::vector<int> vendorConsents;  // vendor ids, ascending
    std::vector<int> vendorLegitimateInterests;
    std::vector<int> disclosedVendors;  // the vendors the form named

    bool operator==(const TcModel&) const = default;
};

// The TC string: core "." disclosed vendors, each base64url without padding.
std::string encode(const TcModel& model);
// The core segment back (other segments skipped); none when the text is no TC string of
// version 2.
std::optional<TcModel> decode(std::string_view text);

// "1YNN": version 1, notice given, opted out of the sale (Y) or not (N), not under the LSPA.
std::string usPrivacy(bool optedOut);
// A GPP string with the US national section (section id 7): notices given, and opted out of
// sale, sharing and targeted advertising, or not.
std::string gppUsNational(bool optedOut);
inline constexpr const char* kGppUsNationalSid = "7";

}  // namespace ads::consent_strings
