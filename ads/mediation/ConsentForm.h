#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <iterator>
#include <optional>
#include <string>

#include "ads/mediation/AdapterContract.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "sdk/consent/Region.h"

namespace engine {
class Engine;
}

namespace ads {

// The partners the form names and asks for: the networks this build has.
inline constexpr Network kConsentNetworks[] = {Network::AdMob,
#if XP_WITH_APPLOVIN
                                               Network::AppLovin,
#endif
                                               Network::Orvia};
inline constexpr std::size_t kConsentPartners = std::size(kConsentNetworks);

// What a person chose, as the form's toggles hold it.
struct ConsentChoices {
    bool device = false;           // purpose 1: store and access information on a device
    bool basicAds = false;         // purpose 2
    bool personalisedAds = false;  // purposes 3 and 4: a profile, and ads selected from it
    bool measurement = false;      // purpose 7: measuring how the ads do
    std::array<bool, kConsentPartners> vendors{};  // in kConsentNetworks order

    static ConsentChoices every(bool given);
    bool operator==(const ConsentChoices&) const = default;
};

// The ad kit's consent, on the ad host: at its creation (the launch, before any network
// starts) it asks the consent service for the region; until that answers, and in the EEA until
// the person has answered the form, no network starts or loads (every adapter asks
// holdForConsent first). Under region other, and for children, nothing is asked, waited for or
// stored. The answer is stored as IAB's in-app keys (TCF v2.2, US Privacy and GPP strings),
// which each SDK stand-in reads at each request; the game never reads one. The form is drawn
// by the immediate-mode GUI and takes every press while up; the back key does not answer it.
class ConsentForm : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<ConsentForm>& t);

    // What the maker fills in (docs/privacy.md). A CMP id below 2 is a placeholder the audit
    // flags: a registered id is the maker's.
    int cmpId = 0;
    int cmpVersion =
        1;  // raise it when the form changes: answers under an older one are asked again
    int vendorListVersion = 1;
    int admobVendorId = 755;
    int appLovinVendorId = 1;  // unused in a build without AppLovin
    int orviaVendorId = 42;
    std::string publisherCountry = "AA";  // two letters; AA when not known

    enum class Screen { None, FirstLayer, SecondLayer, UsChoices };

    // The fields as the TC string can carry them: ids and versions in their bit widths, a
    // country of two capital letters.
    std::optional<std::string> check() const;

    void onCreate() override;
    void onActivate() override;
    void onDeactivate() override;
    void onGui(engine::Gui& gui) override;
    void onTeardown() override;

    // A button of the screen that is up, by the text it shows (a toggle by its item's name), as
    // a finger would press it; scenarios: call ConsentForm.choose "Personalised ads". A name no
    // button of that screen shows is one log line.
    void choose(const std::string& button);

    // The menu's Privacy button, where a region needs consent: the second layer with the
    // stored choices (EEA), or the US privacy choices. False where no consent is needed.
    bool openChoices();

  private:
    // A toggle's name (as choose takes it) and its button's text when off and on.
    struct Toggle {
        std::string name, off, on;
    };
    // The form's texts in the player's language, from the strings table.
    struct Texts {
        std::string firstLayer, personalised, notPersonalised, manage, purposesTitle, partnersTitle,
            save, done;
        std::array<Toggle, 4> purposes;  // device, basic ads, personalised ads, measurement
        std::array<Toggle, kConsentPartners> partners;
        Toggle doNotSell;
    };
    // Read once, when first needed: the strings are loaded before the form shows.
    const Texts& texts();
    int vendorIdOf(Network network) const;
    // The form's buttons (choose names them by their texts).
    void personalisedAds();
    void nonPersonalisedAds();
    void manageOptions();
    void toggleDevice();
    void toggleBasicAds();
    void togglePersonalisedAds();
    void toggleMeasurement();
    void toggleVendor(std::size_t index);
    void saveChoices();
    // The US privacy screen's control: "Do not sell or share my personal information".
    void toggleDoNotSell();
    void closeChoices();
    void answered(sdk::consent::Region region);
    // The stored answer when it still holds: a TC string that decodes, at most 13 months old by
    // the run's clock, made under this form's version. A bad stored value is one line.
    std::optional<ConsentChoices> storedAnswer(bool reportFaults);
    void store(const ConsentChoices& choices, int consentScreen);
    void storeUsChoice(bool optedOut);
    void open(Screen screen);
    void takeModal();
    void close();
    void release();
    void changed();

    std::optional<sdk::consent::Region> region_;
    Screen screen_ = Screen::None;
    bool reopened_ = false;  // opened from Privacy over a standing answer: back closes it
    ConsentChoices choices_;
    bool doNotSell_ = false;
    std::optional<Texts> texts_;
};

// What the page's in-page tags are told (__tcfapi and __gpp), as the SDKs read the stored keys:
// the TCF applies wherever IABTCF_gdprApplies is anything but the int 0, and a value that
// cannot be right carries no consent. For children, whatever is stored: the TCF applying with
// no consent and the US opt-outs, so that no tag personalises.
struct TagConsent {
    bool tcfApplies = false;
    std::string tcString, gppString, gppSid;
};
TagConsent tagConsent(engine::Engine& engine);

// Whether the kit holds the networks back for consent now. When it does, the asker's first-frame
// hook runs again once they are let go, if it still lives; every adapter asks it first thing in
// that hook, where its network starts or loads:
//   if (holdForConsent(*this)) return;
bool holdForConsent(engine::Component& asker);
// Runs each time what the networks act on may have changed: when they are let go (the region
// known and, in the EEA, the form answered) and after each answer stored since; with children,
// once, when the ad host is created. The page tells
// its in-page tags from it (app/web).
void onConsentChange(engine::Engine& engine, std::function<void()> listener);
// The consent form on the ad host (switched on or not); null without one.
ConsentForm* consentForm(engine::Engine& engine);

// The in-app keys the kit writes, as IAB's specifications name them.
namespace consent_keys {
inline constexpr const char* kGdprApplies = "IABTCF_gdprApplies";
inline constexpr const char* kTcString = "IABTCF_TCString";
inline constexpr const char* kPurposeConsents = "IABTCF_PurposeConsents";
inline constexpr const char* kVendorConsents = "IABTCF_VendorConsents";
inline constexpr const char* kCmpSdkId = "IABTCF_CmpSdkID";
inline constexpr const char* kCmpSdkVersion = "IABTCF_CmpSdkVersion";
inline constexpr const char* kPolicyVersion = "IABTCF_PolicyVersion";
inline constexpr const char* kPublisherCC = "IABTCF_PublisherCC";
inline constexpr const char* kUsPrivacy = "IABUSPrivacy_String";
inline constexpr const char* kGppString = "IABGPP_HDR_GppString";
inline constexpr const char* kGppSid = "IABGPP_GppSID";
}  // namespace consent_keys

}  // namespace ads
