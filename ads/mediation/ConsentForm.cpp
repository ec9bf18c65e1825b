/*
 * Asks the player for ad consent, keeps the answer in the store and holds the ad networks back
 * until there is one. onCreate() raises the hold and asks for the region; answered() then lifts it
 * at once, or opens the form when the region needs an answer and no valid one is stored. Adapters
 * that call holdForConsent() meanwhile queue in the run's ConsentHold, and release() runs their
 * first frame. Each answer is written to the store before the form closes, so that released
 * networks start with it in place; tagConsent() reads it back from there.
 */
#include "ads/mediation/ConsentForm.h"

#include <algorithm>
#include <cmath>

#include "ads/mediation/AdAudience.h"
#include "ads/mediation/ChildrenRules.h"
#include "ads/mediation/ConsentStrings.h"
#include "ads/mediation/GuardedAdCall.h"
#include "engine/core/Engine.h"
#include "engine/gui/Gui.h"
#include "engine/gui/Strings.h"
#include "engine/platform/Log.h"
#include "engine/scene_io/Registry.h"
#include "engine/store/Store.h"

using ads::ConsentForm;

void ConsentForm::describe(engine::TypeBuilder<ConsentForm>& t) {
    t.field("cmpId", &ConsentForm::cmpId,
            "the CMP id IAB Europe registered for the maker (0: a placeholder the audit flags)");
    t.field("cmpVersion", &ConsentForm::cmpVersion,
            "the form's version: raise it when the form changes, and answers are asked again");
    t.field("vendorListVersion", &ConsentForm::vendorListVersion,
            "the version of the vendor list the vendor ids come from");
    t.field("admobVendorId", &ConsentForm::admobVendorId, "AdMob's id in the vendor list");
    t.field("appLovinVendorId", &ConsentForm::appLovinVendorId, "AppLovin's id in the vendor list");
    t.field("orviaVendorId", &ConsentForm::orviaVendorId, "Orvia's id in the vendor list");
    t.field("publisherCountry", &ConsentForm::publisherCountry,
            "the maker's country, two capital letters (AA: not known)");
    t.check(&ConsentForm::check);
    t.op("choose", &ConsentForm::choose);
}

namespace ads {

namespace {

namespace keys = consent_keys;
namespace cs = consent_strings;
using Region = sdk::consent::Region;

// The name the form shows for its partner `index` (of kConsentNetworks).
std::string partnerName(std::size_t index) {
    // The name comes from the table the ad report uses too, so form, log and report agree. The
    // index is not checked: callers keep it below kConsentPartners.
    return std::string(children_rules::ruleOf(kConsentNetworks[index]).name);
}

// Thirteen months, in seconds: the longest an answer holds before it is asked again.
constexpr double kAnswerLasts = 13 * 365.25 / 12 * 24 * 3600;

// What one run knows of the hold: whether the networks wait, and the adapters that do.
struct ConsentHold {
    // False until a form raises it, so in a run without a form, or with children, holdForConsent()
    // lets every adapter start at once.
    bool holding = false;
    std::vector<engine::Ref<engine::Component>> waiting;
    // One listener at a time: a later onConsentChange() replaces it.
    std::function<void()> changed;
};

}  // namespace

// The braces set the four purposes; the vendors are an array and need the fill.
ConsentChoices ConsentChoices::every(bool given) {
    ConsentChoices c{given, given, given, given, {}};
    c.vendors.fill(given);
    return c;
}

// Built on first use and kept, so the names choose() compares with are the very texts onGui()
// draws.
const ConsentForm::Texts& ConsentForm::texts() {
    if (texts_) return *texts_;
    const engine::Strings& s = engine::strings(engine());
    // A toggle carries three texts: the bare name, by which choose() finds it, and the two faces
    // drawn for its state, such as "Off: Basic ads" and "On: Basic ads".
    auto toggle = [&s](const std::string& name) {
        return Toggle{name, s.text("consent.off", "Off: {item}", {{"item", name}}),
                      s.text("consent.on", "On: {item}", {{"item", name}})};
    };
    Texts& t = texts_.emplace();
    // The partners as one list: "AdMob, AppLovin and Orvia".
    std::string list;
    // Stops one short of the end: the last partner goes in as {last}, which leaves the joining
    // word to the translation.
    for (std::size_t i = 0; i + 1 < kConsentPartners; ++i)
        list.append(list.empty() ? "" : ", ").append(partnerName(i));
    const std::string partners =
        s.text("consent.partner_list", "{list} and {last}",
               {{"list", list}, {"last", partnerName(kConsentPartners - 1)}});
    t.firstLayer = s.text("consent.first_layer",
                          "We and our partners {partners} would like to use information on this "
                          "device to show you ads picked for you. You choose, and can change it "
                          "any time under {privacy}.",
                          {{"partners", partners}, {"privacy", s.text("menu.privacy", "Privacy")}});
    t.personalised = s.text("consent.personalised", "Personalised ads");
    t.notPersonalised = s.text("consent.not_personalised", "Ads that aren't personalised");
    t.manage = s.text("consent.manage", "Manage options");
    t.purposesTitle = s.text("consent.purposes_title", "What the ads use");
    t.partnersTitle = s.text("consent.partners_title", "Partners");
    t.save = s.text("consent.save", "Save choices");
    t.done = s.text("consent.done", "Done");
    // This order is relied on elsewhere: choose() pairs purposes[0] to [3] with their toggle
    // methods by index, and onGui() pairs them with purposeOn.
    t.purposes = {
        toggle(s.text("consent.device", "Store and access information on a device")),
        toggle(s.text("consent.basic_ads", "Basic ads")),
        toggle(s.text("consent.personalised_profile", "Personalised ads profile and selection")),
        toggle(s.text("consent.measurement", "Measurement"))};
    for (std::size_t i = 0; i < kConsentPartners; ++i) t.partners[i] = toggle(partnerName(i));
    t.doNotSell =
        toggle(s.text("consent.do_not_sell", "Do not sell or share my personal information"));
    return t;
}

std::optional<std::string> ConsentForm::check() const {
    // Each as wide as its place in the TC string: 12 bits, and 16 for a vendor id (from 1).
    const struct {
        const char* name;
        int value, min, max;
    } numbers[] = {{"cmpId", cmpId, 0, 4095},
                   {"cmpVersion", cmpVersion, 0, 4095},
                   {"vendorListVersion", vendorListVersion, 0, 4095},
                   {"admobVendorId", admobVendorId, 1, 65535},
                   {"appLovinVendorId", appLovinVendorId, 1, 65535},
                   {"orviaVendorId", orviaVendorId, 1, 65535}};
    // The first number out of range is reported, for example "cmpVersion is 5000: expected 0 to
    // 4095". Vendor ids start at 1 because store() uses id - 1 as an index.
    for (const auto& n : numbers)
        if (n.value < n.min || n.value > n.max)
            return std::string(n.name) + " is " + std::to_string(n.value) + ": expected " +
                   std::to_string(n.min) + " to " + std::to_string(n.max);
    // The length is tested together with plain A to Z, so "fr", "FRA" and an empty text are all
    // refused.
    const bool country = publisherCountry.size() == 2 &&
                         std::all_of(publisherCountry.begin(), publisherCountry.end(),
                                     [](char c) { return c >= 'A' && c <= 'Z'; });
    if (!country)
        return "publisherCountry is \"" + engine::shortEscaped(publisherCountry) +
               "\": expected two capital letters";
    return std::nullopt;
}

int ConsentForm::vendorIdOf(Network network) const {
    switch (network) {
        case Network::AdMob:
            return admobVendorId;
        case Network::AppLovin:
            return appLovinVendorId;
        case Network::Orvia:
            return orviaVendorId;
    }
    // Reached only with a value outside the enum. With no default case, a compiler can warn when a
    // new Network is left out above.
    return 0;
}

void ConsentForm::onCreate() {
    if (forChildren(engine())) {
        changed();  // no form ever: every request is child-directed, and tags are told so
        return;
    }
    // Raised before the region is asked, since the reply may come during the call: release() would
    // then find no hold to lift, and raising it afterwards would leave the networks waiting.
    engine().runState<ConsentHold>().holding = true;
    // Where no law applies this answers at once, and the networks start as they always have.
    sdk::consent::askRegion(engine(), [alive = self(this)](Region region) {
        if (ConsentForm* form = alive.get()) form->answered(region);
    });
}

void ConsentForm::answered(Region region) {
    region_ = region;
    // Nothing is stored here, and the kept region makes openChoices() report that there is nothing
    // to choose.
    if (region == Region::Other) {
        release();
        return;
    }
    engine().log().line("Consent region " + std::string(sdk::sim::name(region)));
    if (region == Region::UsState) {
        // Personalised until the person opts out; the notice is the privacy screen's control.
        if (!engine().store().hasKey(keys::kUsPrivacy)) storeUsChoice(false);
        // Compared with the exact opted-out string; any other stored text counts as not opted out.
        doNotSell_ = engine().store().getString(keys::kUsPrivacy) == cs::usPrivacy(true);
        release();
        return;
    }
    // Whether an answer exists is all that counts: a stored refusal releases the networks just as
    // an agreement does, and the stored strings tell them which it was.
    if (storedAnswer(true)) {
        release();
        return;
    }
    // Starts from the defaults, so nothing of an expired or unreadable answer shows up as
    // preselected.
    choices_ = ConsentChoices{};
    open(Screen::FirstLayer);
}

// Reads the saved answer back into choices; nothing means the player has to be asked.
// openChoices() passes false because it shows the form either way and needs no fault lines in the
// log.
std::optional<ConsentChoices> ConsentForm::storedAnswer(bool reportFaults) {
    const engine::Store& store = engine().store();
    auto fault = [&](const std::string& why) {
        if (reportFaults) engine().log().line("Consent: " + why + "; asking again");
        return std::nullopt;
    };
    // A missing key passes this test, since the TC string below decides whether there was an
    // answer; only a value of the wrong type is a fault.
    const auto applies = store.typeOf(keys::kGdprApplies);
    if (applies && *applies != engine::Store::Entry::Type::Int)
        return fault(std::string(keys::kGdprApplies) + " is not an int");
    if (!store.hasKey(keys::kTcString)) return std::nullopt;  // never answered
    const std::optional<cs::TcModel> model = cs::decode(store.getString(keys::kTcString));
    if (!model) return fault(std::string(keys::kTcString) + " does not decode");
    // The TC string counts time in tenths of a second, hence the division. The limit works out at
    // 395.6875 days, or 34,187,400 seconds.
    const double updated = static_cast<double>(model->lastUpdated) / 10;
    if (engine().app().localTime() - updated > kAnswerLasts)
        return fault("the answer is older than 13 months");
    // Only a lower version is outdated: with cmpVersion 3, an answer given to form 2 is asked
    // again and one given to form 3 stands.
    if (model->cmpVersion < cmpVersion) return fault("the answer was given to an older form");
    ConsentChoices c;
    const auto& p = model->purposeConsents;
    // Purpose n of the TC string sits at index n - 1. The form's third toggle covers purposes 3
    // and 4, so both must be set for it to read as on; measurement is purpose 7.
    c.device = p[0] == '1';
    c.basicAds = p[1] == '1';
    c.personalisedAds = p[2] == '1' && p[3] == '1';
    c.measurement = p[6] == '1';
    // Partners are matched by the ids configured now, so one whose id has changed since the answer
    // reads as not consented.
    for (std::size_t i = 0; i < c.vendors.size(); ++i)
        c.vendors[i] = std::count(model->vendorConsents.begin(), model->vendorConsents.end(),
                                  vendorIdOf(kConsentNetworks[i])) > 0;
    return c;
}

// Turns the choices into a TC string and its companion keys, saves them and tells the listener.
// consentScreen records which layer was answered: 1 for the first, 2 for the second.
void ConsentForm::store(const ConsentChoices& c, int consentScreen) {
    engine::Store& store = engine().store();
    // Rounded to tenths of a second: a local time of 1700000000.26 becomes 17000000003.
    const auto now = static_cast<std::int64_t>(std::llround(engine().app().localTime() * 10));
    cs::TcModel m;
    // The creation time is carried over from an earlier answer, so a changed mind moves
    // lastUpdated alone. Without a decodable earlier string both are now.
    const auto earlier = cs::decode(store.getString(keys::kTcString));
    m.created = earlier ? earlier->created : now;
    m.lastUpdated = now;
    m.cmpId = cmpId;
    m.cmpVersion = cmpVersion;
    m.consentScreen = consentScreen;
    // The language the form was shown in, as the TC string carries it: two capital letters.
    const std::string& language = engine::strings(engine()).language();
    // Takes "en" to "EN". A code of another shape, such as "pt-BR", leaves the model's default
    // language in place.
    if (language.size() == 2 && std::all_of(language.begin(), language.end(),
                                            [](char ch) { return ch >= 'a' && ch <= 'z'; }))
        m.consentLanguage = {static_cast<char>(language[0] - 'a' + 'A'),
                             static_cast<char>(language[1] - 'a' + 'A')};
    m.vendorListVersion = vendorListVersion;
    m.publisherCC = publisherCountry;
    auto bit = [](bool on) { return on ? '1' : '0'; };
    m.purposeConsents[0] = bit(c.device);
    m.purposeConsents[1] = bit(c.basicAds);
    // Written as a pair, matching storedAnswer(), which needs both.
    m.purposeConsents[2] = m.purposeConsents[3] = bit(c.personalisedAds);
    m.purposeConsents[6] = bit(c.measurement);
    for (std::size_t i = 0; i < c.vendors.size(); ++i) {
        const int id = vendorIdOf(kConsentNetworks[i]);
        // Every partner is listed as disclosed because the form shows them all; only the accepted
        // ones join the consents.
        if (c.vendors[i]) m.vendorConsents.push_back(id);
        m.disclosedVendors.push_back(id);
    }
    // Three ids: sorted in place by hand, as std::sort would add a kilobyte to the page.
    auto ascending = [](std::vector<int>& ids) {
        // An insertion sort: 9, 4, 7 becomes 4, 9, 7 and then 4, 7, 9. Testing j > 0 first keeps
        // ids[j - 1] inside the list.
        for (std::size_t i = 1; i < ids.size(); ++i)
            for (std::size_t j = i; j > 0 && ids[j - 1] > ids[j]; --j)
                std::swap(ids[j - 1], ids[j]);
    };
    ascending(m.vendorConsents);
    ascending(m.disclosedVendors);
    // Needs the sorted list, as back() must be the highest id for the string to be long enough.
    // With ids 4, 7 and 9 and consent to 4 and 9 it becomes "000100001".
    std::string vendorBits(m.disclosedVendors.empty() ? 0 : m.disclosedVendors.back(), '0');
    for (int id : m.vendorConsents) vendorBits[id - 1] = '1';

    // tagConsent() passes the TC string on only while this key holds an int of 0 or 1, so the two
    // belong together.
    store.setInt(keys::kGdprApplies, 1);
    store.setString(keys::kTcString, cs::encode(m));
    store.setString(keys::kPurposeConsents, m.purposeConsents.substr(0, cs::kPurposes));
    store.setString(keys::kVendorConsents, vendorBits);
    store.setInt(keys::kCmpSdkId, cmpId);
    store.setInt(keys::kCmpSdkVersion, cmpVersion);
    store.setInt(keys::kPolicyVersion, m.policyVersion);
    store.setString(keys::kPublisherCC, m.publisherCC);
    store.save();  // an answer is never asked twice for want of a save
    std::string partners;
    for (std::size_t i = 0; i < c.vendors.size(); ++i)
        if (c.vendors[i]) partners.append(partners.empty() ? "" : ", ").append(partnerName(i));
    engine().log().line("Consent saved: purposes " + store.getString(keys::kPurposeConsents) +
                        ", partners " + (partners.empty() ? "none" : partners));
    // Silent on a first answer, because the hold is still up; the close() that follows lifts it
    // and tells the listener. When the form was opened again, this is the call that tells.
    changed();
}

void ConsentForm::storeUsChoice(bool optedOut) {
    engine::Store& store = engine().store();
    // The US privacy string and the GPP string are both made from the same flag, so they cannot
    // disagree.
    store.setString(keys::kUsPrivacy, cs::usPrivacy(optedOut));
    store.setString(keys::kGppString, cs::gppUsNational(optedOut));
    store.setString(keys::kGppSid, cs::kGppUsNationalSid);
    store.save();
    engine().log().line(std::string("Consent saved: ") +
                        (optedOut ? "do not sell or share" : "no opt-out"));
    changed();
}

// Presses a button by its text, for scenarios and for the toggles of onGui(). Toggles go by their
// bare name, so "Basic ads" works in either state while "On: Basic ads" does not.
void ConsentForm::choose(const std::string& button) {
    const Texts& t = texts();
    const struct {
        Screen screen;
        const std::string& text;
        void (ConsentForm::*press)();
    } kButtons[] = {
        {Screen::FirstLayer, t.personalised, &ConsentForm::personalisedAds},
        {Screen::FirstLayer, t.notPersonalised, &ConsentForm::nonPersonalisedAds},
        {Screen::FirstLayer, t.manage, &ConsentForm::manageOptions},
        {Screen::SecondLayer, t.purposes[0].name, &ConsentForm::toggleDevice},
        {Screen::SecondLayer, t.purposes[1].name, &ConsentForm::toggleBasicAds},
        {Screen::SecondLayer, t.purposes[2].name, &ConsentForm::togglePersonalisedAds},
        {Screen::SecondLayer, t.purposes[3].name, &ConsentForm::toggleMeasurement},
        {Screen::SecondLayer, t.save, &ConsentForm::saveChoices},
        {Screen::UsChoices, t.doNotSell.name, &ConsentForm::toggleDoNotSell},
        {Screen::UsChoices, t.done, &ConsentForm::closeChoices},
    };
    // The screen has to match as well as the text, so a button of another layer cannot be pressed;
    // the text then falls through to the log line.
    for (const auto& b : kButtons)
        if (b.screen == screen_ && button == b.text) return (this->*b.press)();
    for (std::size_t i = 0; i < kConsentPartners; ++i)
        if (screen_ == Screen::SecondLayer && button == t.partners[i].name) return toggleVendor(i);
    engine().log().line("Consent form: no button \"" + engine::shortEscaped(button) +
                        "\" on this screen");
}

void ConsentForm::personalisedAds() {
    if (screen_ != Screen::FirstLayer) return;
    // Stored before close(), which releases the networks: the other way round they would start
    // without the answer.
    store(ConsentChoices::every(true), 1);
    close();
}

void ConsentForm::nonPersonalisedAds() {
    if (screen_ != Screen::FirstLayer) return;
    // Refusing is a complete answer too: it is saved with no purpose and no partner, and the
    // networks are released.
    store(ConsentChoices::every(false), 1);
    close();
}

void ConsentForm::manageOptions() {
    // Moves on without storing anything, so the hold stays up until Save.
    if (screen_ == Screen::FirstLayer) screen_ = Screen::SecondLayer;
}

// This and the other second-layer toggles change choices_ alone; the store keeps the previous
// answer until saveChoices().
void ConsentForm::toggleDevice() {
    if (screen_ == Screen::SecondLayer) choices_.device = !choices_.device;
}
void ConsentForm::toggleBasicAds() {
    if (screen_ == Screen::SecondLayer) choices_.basicAds = !choices_.basicAds;
}
void ConsentForm::togglePersonalisedAds() {
    if (screen_ == Screen::SecondLayer) choices_.personalisedAds = !choices_.personalisedAds;
}
void ConsentForm::toggleMeasurement() {
    if (screen_ == Screen::SecondLayer) choices_.measurement = !choices_.measurement;
}
void ConsentForm::toggleVendor(std::size_t index) {
    // The index is used unchecked; choose() passes only values below kConsentPartners.
    if (screen_ == Screen::SecondLayer) choices_.vendors[index] = !choices_.vendors[index];
}

void ConsentForm::saveChoices() {
    if (screen_ != Screen::SecondLayer) return;
    store(choices_, 2);
    close();
}

void ConsentForm::toggleDoNotSell() {
    if (screen_ != Screen::UsChoices) return;
    doNotSell_ = !doNotSell_;
    // Saved at each press, unlike the second layer's toggles, so Done has nothing left to store.
    storeUsChoice(doNotSell_);
}

void ConsentForm::closeChoices() {
    // Does nothing on a form still waiting for its first answer, which is why the back key cannot
    // dismiss that one.
    if (reopened_) close();
}

bool ConsentForm::openChoices() {
    // False tells the caller there is nothing to show: the region is still unknown, no law applies
    // there, or the app is for children.
    if (!region_ || *region_ == Region::Other || forChildren(engine())) return false;
    // A form already on screen is left as it is. Marking a first-time form as reopened would let
    // the back key close it unanswered.
    if (screen_ != Screen::None) return true;
    if (*region_ == Region::UsState) {
        open(Screen::UsChoices);
    } else {
        // Shows the standing answer, or the defaults when it is missing or no longer valid.
        choices_ = storedAnswer(false).value_or(ConsentChoices{});
        open(Screen::SecondLayer);
    }
    // Set after open(), which clears it.
    reopened_ = true;
    return true;
}

void ConsentForm::open(Screen screen) {
    screen_ = screen;
    reopened_ = false;
    takeModal();
}

void ConsentForm::takeModal() {
    // Over everything; the back key does not answer the form (it closes it only when opened
    // again over a standing answer).
    engine().gui().setModal(this, [this] { closeChoices(); });
}

void ConsentForm::close() {
    screen_ = Screen::None;
    reopened_ = false;
    // Another panel may have taken the modal place since; it keeps it.
    if (engine().gui().modal() == this) engine().gui().setModal(nullptr);
    // Without effect once the hold is down, so closing a reopened form does not start the adapters
    // again.
    release();
}

void ConsentForm::release() {
    ConsentHold& hold = engine().runState<ConsentHold>();
    if (!hold.holding) return;
    // Lowered before the adapters run: their first frame may ask holdForConsent() again and would
    // otherwise go straight back into the queue.
    hold.holding = false;
    // Moved to a local list, so the loop does not depend on a queue that the calls could alter. A
    // Ref that yields null is skipped.
    const std::vector<engine::Ref<engine::Component>> waiting = std::move(hold.waiting);
    for (const auto& adapter : waiting)
        if (engine::Component* c = adapter.get()) c->onFirstFrame();
    changed();
}

void ConsentForm::changed() {
    // Told only once the networks act on it; an answer stored while they wait is told then.
    const ConsentHold& hold = engine().runState<ConsentHold>();
    if (!hold.holding && hold.changed) hold.changed();
}

void ConsentForm::onActivate() {
    // screen_ outlives onDeactivate(), so a form switched off while open takes the modal place
    // back here with its choices intact.
    if (screen_ != Screen::None) takeModal();
}

void ConsentForm::onDeactivate() {
    if (engine().gui().modal() == this) engine().gui().setModal(nullptr);
}

void ConsentForm::onTeardown() {
    // Leaves no modal pointing at a component that is going away.
    onDeactivate();
}

void ConsentForm::onGui(engine::Gui& gui) {
    if (screen_ == Screen::None) return;
    const Texts& t = texts();
    static const auto backdrop = engine::plainStyle({0.02f, 0.04f, 0.1f, 0.92f}, {1, 1, 1, 1}, 0);
    static const auto panel =
        engine::plainStyle({0.95f, 0.93f, 0.86f, 1}, {0.1f, 0.1f, 0.15f, 1}, 0);
    static const auto text =
        engine::plainStyle({0.95f, 0.93f, 0.86f, 1}, {0.1f, 0.1f, 0.15f, 1}, 26);
    // The two answers share one face, size and weight: refusing is as easy as agreeing.
    static const auto answer = engine::plainStyle({0.16f, 0.38f, 0.72f, 1}, {1, 1, 1, 1}, 30);
    static const auto plain = engine::plainStyle({0.3f, 0.3f, 0.33f, 1}, {1, 1, 1, 1}, 26);
    const float w = gui.screenWidth(), h = gui.screenHeight();
    // Controls grow to a finger's size on a small screen; each row starts below the last one's
    // grown rect, so none overlaps another.
    auto grown = [&gui](float x, float y, float width, float height) {
        // If a row 40 high at y 100 comes back 60 high from 90, it is moved down to 100 and ends
        // at 160. The row below is placed from that end.
        engine::Rect r = gui.target({x, y, width, height});
        r.y = std::max(r.y, y);
        return r;
    };
    gui.label({0, 0, w, h}, "", backdrop.get());
    gui.label({0.04f * w, 0.02f * h, 0.92f * w, 0.96f * h}, "", panel.get());

    if (screen_ == Screen::FirstLayer) {
        gui.label({0.12f * w, 0.08f * h, 0.76f * w, 0.3f * h}, t.firstLayer, text.get());
        // Side by side; one above the other on a screen held upright, where side by side the
        // longer answer of some languages would shrink below the other.
        const bool upright = h > w;
        const engine::Rect first = upright ? grown(0.1f * w, 0.42f * h, 0.8f * w, 0.1f * h)
                                           : grown(0.1f * w, 0.46f * h, 0.38f * w, 0.16f * h);
        // Takes its size from the first rect after growth, so both answers stay equally large. On
        // an ungrown 1280 by 720 screen the first spans 128 to 614.4 and this one starts at 665.6.
        const engine::Rect second =
            upright ? engine::Rect{first.x, first.y + first.height + 0.03f * h, first.width,
                                   first.height}
                    : engine::Rect{0.52f * w, first.y, first.width, first.height};
        // Returns at once, since the press has closed the form and the rest of the layer should
        // not be drawn.
        if (gui.button(first, t.personalised, answer.get())) return personalisedAds();
        if (gui.button(second, t.notPersonalised, answer.get())) return nonPersonalisedAds();
        if (gui.button(grown(0.36f * w, second.y + second.height + 0.06f * h, 0.28f * w,
                             upright ? 0.08f * h : 0.12f * h),
                       t.manage, plain.get()))
            manageOptions();
        return;
    }

    // A toggle that is on has a face of its own, besides its word.
    static const auto onFace = engine::plainStyle({0.1f, 0.42f, 0.26f, 1}, {1, 1, 1, 1}, 26);
    auto toggle = [&](const engine::Rect& r, const Toggle& item, bool on) {
        return gui.button(r, on ? item.on : item.off, on ? onFace.get() : plain.get());
    };
    if (screen_ == Screen::UsChoices) {
        const engine::Rect choice = grown(0.1f * w, 0.24f * h, 0.8f * w, 0.16f * h);
        if (toggle(choice, t.doNotSell, doNotSell_)) toggleDoNotSell();
        // Placed below the grown toggle. close() is called directly: this screen is opened only by
        // openChoices(), so closeChoices() would do the same.
        if (gui.button(grown(0.36f * w, choice.y + choice.height + 0.1f * h, 0.28f * w, 0.14f * h),
                       t.done, answer.get()))
            close();
        return;
    }

    // Purposes on the left, partners and Save on the right, four rows each.
    gui.label({0.06f * w, 0.03f * h, 0.5f * w, 0.08f * h}, t.purposesTitle, text.get());
    gui.label({0.6f * w, 0.03f * h, 0.34f * w, 0.08f * h}, t.partnersTitle, text.get());
    // Measured once with a dummy rect so that both columns share their rows. At a height of 720
    // without growth a row is 93.6 high and the step 104.4, which puts row 3 at 399.6.
    const float rowHeight = grown(0, 0, 1, 0.13f * h).height, step = rowHeight + 0.015f * h;
    auto row = [&](float x, float width, std::size_t i) {
        return engine::Rect{x, 0.12f * h + step * static_cast<float>(i), width, rowHeight};
    };
    // A toggle pressed is chosen by its name, as a scenario chooses it.
    const bool purposeOn[] = {choices_.device, choices_.basicAds, choices_.personalisedAds,
                              choices_.measurement};
    for (std::size_t i = 0; i < t.purposes.size(); ++i)
        if (toggle(row(0.06f * w, 0.5f * w, i), t.purposes[i], purposeOn[i]))
            return choose(t.purposes[i].name);
    for (std::size_t i = 0; i < kConsentPartners; ++i)
        if (toggle(row(0.6f * w, 0.34f * w, i), t.partners[i], choices_.vendors[i]))
            return choose(t.partners[i].name);
    // Row 3 is free because the three partners fill rows 0 to 2.
    if (gui.button(row(0.6f * w, 0.34f * w, 3), t.save, answer.get())) saveChoices();
}

// Reads the consent as tags should hear it. With children the store is not consulted and the US
// string says opted out.
TagConsent tagConsent(engine::Engine& engine) {
    if (forChildren(engine)) return {true, "", cs::gppUsNational(true), cs::kGppUsNationalSid};
    const engine::Store& store = engine.store();
    const auto type = store.typeOf(keys::kGdprApplies);
    const int applies = store.getInt(keys::kGdprApplies);
    // Anything but an int of 0 or 1 counts as applying, but without a TC string: a stored 2 gives
    // true and "". A missing key gives false and "".
    const bool sound = type == engine::Store::Entry::Type::Int && (applies == 0 || applies == 1);
    return {type && !(sound && applies == 0), sound ? store.getString(keys::kTcString) : "",
            store.getString(keys::kGppString), store.getString(keys::kGppSid)};
}

// True means the asker must not start yet: it returns from its first frame, and release() calls
// onFirstFrame() again later.
bool holdForConsent(engine::Component& asker) {
    ConsentHold& hold = asker.engine().runState<ConsentHold>();
    if (hold.holding) hold.waiting.push_back(asker.self(&asker));
    return hold.holding;
}

void onConsentChange(engine::Engine& engine, std::function<void()> listener) {
    // A listener set after the hold was lifted is not told of it; it hears of the next change.
    engine.runState<ConsentHold>().changed = std::move(listener);
}

ConsentForm* consentForm(engine::Engine& engine) {
    engine::Object* host = engine.findAny(kAdHostName);
    // Null both without an ad host and when the host carries no form.
    return host ? host->get<ConsentForm>() : nullptr;
}

}  // namespace ads
