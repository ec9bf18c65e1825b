// Consent before personalised ads, played on the game's own scenes: every region, answer and
// audience, checked by the scenario's own expects (requests, their tags, the stored keys).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "tests/e2e/support/Program.h"

namespace fs = std::filesystem;
using e2e::DataFolder;
using e2e::Result;
using e2e::run;
using e2e::shell;
using nlohmann::json;

namespace {

// Plays consent scenarios on the program and judges them mostly by its exit status, since the
// expects are written into the scenario text. A Case goes through scenarioOf, which turns region,
// answer and audience into button presses and expects, and the table test runs the result. Other
// tests keep one data folder across several runs to see how a stored answer ages, or hand the
// stored strings to an outside decoder. The enumerators' order matters: they index kAnswerNames
// and are made from the integers 0 to 4.
enum class Answer { None, Personalised, NotPersonalised, SomeVendorsOff, Withdrawn };
const char* const kAnswerNames[] = {"none", "personalised", "notPersonalised", "someVendorsOff",
                                    "withdrawn"};

// Every load that starts at launch, by network: none may go out before the answer.
const char* const kLaunchLoads[] = {"admob banner",      "admob interstitial",    "admob appopen",
                                    "applovin banner",   "applovin interstitial", "orvia banner",
                                    "orvia interstitial"};
const char* const kBanners[] = {"admob banner", "applovin banner", "orvia banner"};
// Needed after a changed answer: the banners were already requested under the earlier one, so new
// requests have to go out before their tags can show the change.
const char* const kReloads =
    "call AdmobAddBannerCall.LoadBannerAdmob\n"
    "call AppLovinAddBannerCall.LoadAppLovinBanner\n"
    "call OrviaAddBannerCall.LoadOrviaBanner\nwait 1\n";
// Must match the English form's text to the letter, as it is looked for with expect-drawn. The two
// literals join into one line.
constexpr const char* kFirstLayer =
    "We and our partners AdMob, AppLovin and Orvia would like to use information on this device "
    "to show you ads picked for you. You choose, and can change it any time under Privacy.";

// The region is spelled as the scenario's region line takes it, since scenarioOf copies it there
// unchanged.
struct Case {
    std::string region;
    Answer answer;
    bool children;
};

// GoogleTest allows only letters, digits and underscores in parameter names, so the hyphen of
// us-state has to go. An opted-out-and-back case for a general audience becomes
// "usState_withdrawn_general". The names must also stay unique across the table.
std::string nameOf(const Case& c) {
    std::string region = c.region == "us-state" ? "usState" : c.region;
    return region + "_" + kAnswerNames[static_cast<int>(c.answer)] + "_" +
           (c.children ? "children" : "general");
}

// Each banner's tag after the answer, in kBanners order ("" where no request is expected).
std::string expectBanners(const std::vector<std::string>& tags) {
    // Pairs tags with kBanners by index, so a list longer than the three banners would read past
    // the array. {"personalised", "non-personalised", "personalised"} gives three lines, the
    // second being "expect-request applovin banner non-personalised".
    std::string s;
    for (std::size_t i = 0; i < tags.size(); ++i)
        if (!tags[i].empty())
            s += std::string("expect-request ") + kBanners[i] + " " + tags[i] + "\n";
    return s;
}

// The scenario that plays one case, with the expects that hold for it.
std::string scenarioOf(const Case& c) {
    // The shared opening: the store is emptied first so no earlier answer counts, then five
    // seconds pass for the launch to play out before the first expect.
    std::string s = "region " + c.region + "\naudience " + (c.children ? "children" : "general") +
                    "\nfresh-store\nwait 5\n";
    // Tested before the region, so all fifteen child cases expect the same thing whatever their
    // region or answer. The AdMob banner has to satisfy two tags, child-directed and
    // non-personalised.
    if (c.children) {
        // No form, no region asked, nothing stored; every request child-directed, and AppLovin
        // (which does not serve children) never started.
        return s + "expect-no-log \"Consent*\"\nexpect-store IABTCF_TCString absent\n" +
               "expect-store IABUSPrivacy_String absent\n" +
               "expect-request admob banner child-directed\n" +
               "expect-request admob banner non-personalised\n" +
               "expect-request orvia banner non-personalised\n" +
               "expect-request applovin banner none\n";
    }
    // The answer plays no part here either, as there is no form to give it on: the five general
    // cases play the same scenario.
    if (c.region == "other")
        return s + "expect-no-log \"Consent*\"\nexpect-store IABTCF_gdprApplies absent\n" +
               "expect-store IABUSPrivacy_String absent\n" +
               expectBanners({"untagged", "untagged", "untagged"}) +
               // Privacy is the game's own screen here.
               "press PrivacyButton\nexpect-active PrivacyCanvas on\n";
    // Here ads load as personalised without waiting for an answer, and the player may opt out
    // afterwards. In the stored string only the third character, the sale opt-out, changes: 1YNN
    // before and 1YYN after.
    if (c.region == "us-state") {
        s += "expect-log \"Consent region us-state\"\nexpect-store IABUSPrivacy_String 1YNN\n"
             "expect-store IABGPP_GppSID 7\n" +
             expectBanners({"personalised", "personalised", "personalised"});
        // Both leave the form alone, because not opting out is already the state that allows
        // personalised ads.
        if (c.answer == Answer::None || c.answer == Answer::Personalised) return s;
        s += "press PrivacyButton\ncall ConsentForm.choose \"Do not sell or share my personal "
             "information\"\n";
        if (c.answer == Answer::Withdrawn) {  // opted out, then back in
            // The button works as a toggle: it is chosen a second time before the single Done, so
            // the string must end as it began, 1YNN.
            s += "call ConsentForm.choose \"Do not sell or share my personal information\"\ncall "
                 "ConsentForm.choose \"Done\"\n";
            return s + "expect-store IABUSPrivacy_String 1YNN\n" + kReloads +
                   expectBanners({"personalised", "personalised", "personalised"});
        }
        s += "call ConsentForm.choose \"Done\"\nexpect-store IABUSPrivacy_String 1YYN\n";
        // Reached by NotPersonalised and SomeVendorsOff alike, since this form has one opt-out for
        // all three networks.
        return s + kReloads +
               expectBanners(
                   {"restricted-processing", "restricted-processing", "restricted-processing"});
    }
    // The EEA, general audience: the form is up and nothing has loaded.
    s += "expect-log \"Consent region eea\"\nexpect-drawn \"" + std::string(kFirstLayer) + "\"\n";
    for (const char* load : kLaunchLoads) s += std::string("expect-request ") + load + " none\n";
    s += "back\nexpect-store IABTCF_TCString absent\n";  // back does not answer it
    switch (c.answer) {
        case Answer::None:  // a button of another screen is not there to press
            // "Save choices" belongs to the options screen, so choosing it on the first one must
            // only be logged. After five more seconds there is still no rewarded request and no
            // sign that an SDK has started.
            return s + "call ConsentForm.choose \"Save choices\"\n" +
                   "expect-log \"Consent form: no button*\"\n" +
                   "wait 5\nexpect-request admob rewarded none\n"
                   "expect-no-log \"Initialization complete.\"\n";
        case Answer::Personalised:
            // Character n of the string is purpose n, so 11110010000 grants purposes 1, 2, 3, 4
            // and 7. The decoder test below expects the same list.
            return s + "call ConsentForm.choose \"Personalised ads\"\nwait 2\n" +
                   "expect-store IABTCF_PurposeConsents 11110010000\n" +
                   "expect-store IABTCF_gdprApplies 1\nexpect-store IABTCF_PolicyVersion 4\n" +
                   expectBanners({"personalised", "personalised", "personalised"});
        case Answer::NotPersonalised:
            // Refusing all purposes still lets the ads load. They go out as non-personalised,
            // unlike the unanswered form, which holds them back.
            return s + "call ConsentForm.choose \"Ads that aren't personalised\"\nwait 2\n" +
                   "expect-store IABTCF_PurposeConsents 00000000000\n" +
                   expectBanners({"non-personalised", "non-personalised", "non-personalised"});
        case Answer::SomeVendorsOff:
            // The options start switched off, so each choice turns one on. Storage is purpose 1,
            // basic ads 2, and the personalised ads button covers both 3 and 4, which gives
            // 11110000000. AppLovin is left off, so its banner alone is non-personalised.
            return s +
                   "call ConsentForm.choose \"Manage options\"\ncall ConsentForm.choose \"Store "
                   "and "
                   "access information on a device\"\n" +
                   "call ConsentForm.choose \"Basic ads\"\ncall ConsentForm.choose \"Personalised "
                   "ads profile and selection\"\n" +
                   "call ConsentForm.choose \"AdMob\"\ncall ConsentForm.choose \"Orvia\"\n" +
                   "call ConsentForm.choose \"Save choices\"\nwait 2\n" +
                   "expect-store IABTCF_PurposeConsents 11110000000\n" +
                   expectBanners({"personalised", "non-personalised", "personalised"});
        case Answer::Withdrawn:
            // After full consent the options open with everything on, so the same button now turns
            // purposes 3 and 4 off: 11110010000 becomes 11000010000. The vendors keep their
            // consent, yet all three banners must lose personalisation.
            return s + "call ConsentForm.choose \"Personalised ads\"\nwait 2\n" +
                   "press PrivacyButton\ncall ConsentForm.choose \"Personalised ads profile and "
                   "selection\"\n" +
                   "call ConsentForm.choose \"Save choices\"\n" +
                   "expect-store IABTCF_PurposeConsents 11000010000\n" + kReloads +
                   expectBanners({"non-personalised", "non-personalised", "non-personalised"});
    }
    // Each enumerator returns inside the switch, so this line is left for a value outside the
    // enum.
    return s;
}

// Gives 3 regions x 5 answers x 2 audiences = 30 cases. A new Answer needs the loop's bound and
// kAnswerNames extended with it.
std::vector<Case> everyCase() {
    std::vector<Case> cases;
    for (const char* region : {"eea", "us-state", "other"})
        for (int a = 0; a < 5; ++a)
            for (bool children : {false, true}) cases.push_back({region, Answer(a), children});
    return cases;
}

// Serves only the table. The plain TESTs that share its name do not use this fixture, and the
// Table prefix keeps the parameterised suite apart from theirs.
class ConsentRun : public ::testing::TestWithParam<Case> {};

// The program checks the expects itself, so status 0 means that all of them held. On failure the
// scenario is printed ahead of the output, since it exists nowhere else in readable form.
TEST_P(ConsentRun, FormRequestsAndKeysFollowTheAnswer) {
    DataFolder data;
    const fs::path file = data.path() / "case.scenario";
    std::ofstream(file) << scenarioOf(GetParam());
    const Result r = run("--scenario " + file.string());
    EXPECT_EQ(r.status, 0) << scenarioOf(GetParam()) << "\n---\n" << r.output;
}

INSTANTIATE_TEST_SUITE_P(Table, ConsentRun, ::testing::ValuesIn(everyCase()),
                         [](const auto& info) { return nameOf(info.param); });

// A stored answer holds for 13 months by the run's clock, and not past them.
TEST(ConsentRun, AnAnswerHoldsThirteenMonths) {
    DataFolder data;
    // All three runs share this folder, and none of their scenarios says fresh-store, or the first
    // run's answer would be lost.
    const std::string dir = " --data " + data.path().string();
    const fs::path answer = data.path() / "answer.scenario", later = data.path() / "later.scenario";
    std::ofstream(answer)
        << "region eea\nwait 1\ncall ConsentForm.choose \"Personalised ads\"\nwait 1\n";
    ASSERT_EQ(run("--scenario " + answer.string() + dir).status, 0);
    // The two clock offsets lie on either side of the limit: at +9000 the answer still counts and
    // nothing is logged about it, at +9600 it has run out. The first of these runs gives no new
    // answer, so both judge the same stored one.
    std::ofstream(later) << "region eea\nclock +9000\nwait 2\nexpect-no-log \"Consent:*\"\n"
                            "expect-request admob banner personalised\n";
    const Result again = run("--scenario " + later.string() + dir);
    EXPECT_EQ(again.status, 0) << again.output;
    std::ofstream(later) << "region eea\nclock +9600\nwait 2\n"
                            "expect-log \"Consent: the answer is older than 13 months; asking "
                            "again\"\nexpect-request admob banner none\n";
    const Result stale = run("--scenario " + later.string() + dir);
    EXPECT_EQ(stale.status, 0) << stale.output;
}

// Stored values that cannot be right are one line and the form again: never a crash, never a
// personalised request.
TEST(ConsentRun, ABadStoredValueIsOneLineAndTheFormAgain) {
    // In the second case the TC string is unusable as well, yet the expected line names
    // gdprApplies: the wrong type has to be reported even so.
    const struct {
        const char* name;
        const char* set;
        const char* line;
    } cases[] = {
        {"a TC string that does not decode", "store-set IABTCF_TCString string not*a*tc*string",
         "Consent: IABTCF_TCString does not decode; asking again"},
        {"gdprApplies of the wrong type",
         "store-set IABTCF_TCString string x\nstore-set IABTCF_gdprApplies string yes",
         "Consent: IABTCF_gdprApplies is not an int; asking again"},
    };
    for (const auto& c : cases) {
        DataFolder data;
        const fs::path file = data.path() / "bad.scenario";
        // fresh-store stands before the store-set lines so that the bad values are planted in an
        // empty store, and the wait comes after them so that the consent check meets them.
        std::ofstream(file) << "region eea\nfresh-store\n"
                            << c.set << "\nwait 5\nexpect-log \"" << c.line << "\"\nexpect-drawn \""
                            << kFirstLayer << "\"\nexpect-request admob banner none\n";
        const Result r = run("--scenario " + file.string());
        EXPECT_EQ(r.status, 0) << c.name << ": " << r.output;
    }
}

// The flag wins over the scenario's line, which wins over the profile's region.
TEST(ConsentRun, TheFlagWinsOverTheHeaderOverTheProfile) {
    DataFolder data;
    const fs::path profile = data.path() / "eea.json", file = data.path() / "r.scenario";
    std::ofstream(profile) << R"({"region": "eea", "regionLatency": 0.5})";
    // The region takes 0.5 s to arrive. After 0.4 s it must not be logged yet, and 0.2 s later, at
    // 0.6 s, it must be.
    std::ofstream(file) << "profile eea.json\nfresh-store\nwait 0.4\n"
                           "expect-no-log \"Consent region*\"\nwait 0.2\n"
                           "expect-log \"Consent region eea\"\n";
    EXPECT_EQ(run("--scenario " + file.string()).status, 0);
    const Result flag = run("--scenario " + file.string() + " --region other");
    // Status 1 is the wanted result: the flag makes the region "other", so the scenario's expect
    // of "Consent region eea" fails.
    EXPECT_EQ(flag.status, 1) << flag.output;
    // The region line stands before the profile line, so this also shows that a profile read later
    // does not override it.
    std::ofstream(file) << "region us-state\nprofile eea.json\nfresh-store\nwait 1\n"
                           "expect-log \"Consent region us-state\"\n";
    EXPECT_EQ(run("--scenario " + file.string()).status, 0);
}

// Every string the kit writes, decoded by IAB's own code (fetched by scripts/setup_iab.sh), and
// each field checked against the answer given. The scenes are the game's, with a registered-
// looking CMP id: IAB's decoder refuses the placeholder 0.
class IabDecoded : public ::testing::Test {
  protected:
    // Skips, rather than fails, where the decoders are not installed. Otherwise it copies the
    // scenes, so that the edit to launch.json leaves the source tree alone.
    void SetUp() override {
        modules_ = fs::path(XP_SOURCE_DIR) / "build/deps/iab/node_modules";
        if (!fs::exists(modules_ / "@iabtcf/core") || !fs::exists(modules_ / "@iabgpp/cmpapi"))
            GTEST_SKIP() << "IAB's decoders are not fetched: run scripts/setup_iab.sh";
        fs::copy(fs::path(XP_SOURCE_DIR) / "scenes", data_.path() / "scenes",
                 fs::copy_options::recursive);
        const fs::path launch = data_.path() / "scenes/launch.json";
        std::ifstream in(launch);
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        // The text is read in full before this stream truncates the same file. If the pattern were
        // not found the file would stay as it was, and the check for cmpId 300 would fail.
        std::ofstream(launch) << std::regex_replace(text, std::regex("\"cmpId\": 0"),
                                                    "\"cmpId\": 300");
    }

    // Plays `body` on the data folder, then returns the stored string at `key`, decoded.
    json decoded(const std::string& body, const char* key, const char* kind) {
        const fs::path file = data_.path() / "play.scenario";
        std::ofstream(file) << body;
        const std::string dir = " --data " + (data_.path() / "data").string();
        const Result played = run("--scenario " + file.string() + dir + " --scenes " +
                                  (data_.path() / "scenes").string());
        // EXPECT and not ASSERT, because ASSERT returns without a value and this method has to
        // return one.
        EXPECT_EQ(played.status, 0) << played.output;
        Result value = run(std::string("store get ") + key + dir);
        while (!value.output.empty() && value.output.back() == '\n') value.output.pop_back();
        // NODE_PATH lets the script find the fetched packages. The value is single-quoted for the
        // shell, and its trailing newline has been stripped so that the decoder gets the bare
        // string.
        const Result r = shell("NODE_PATH=" + modules_.string() +
                               " node " XP_SOURCE_DIR "/tests/e2e/iab_decode.cjs " + kind + " '" +
                               value.output + "'");
        EXPECT_EQ(r.status, 0) << r.output;
        // On failure the caller gets a null json. Looking up a key in a const null json throws, so
        // the test stops there.
        return r.status == 0 ? json::parse(r.output) : json();
    }

    fs::path modules_;
    DataFolder data_;
};

TEST_F(IabDecoded, TcStringsCarryTheAnswerGiven) {
    // The screen is 1 when the answer came from the first layer and 2 when it came from the
    // options. The vendor numbers can be read off the cases: choosing AdMob alone yields 755 and
    // Orvia alone 42, which leaves 1 for AppLovin.
    const struct {
        const char* name;
        const char* steps;
        int screen;
        std::vector<int> purposes, vendors;
        std::string language = "en";
    } cases[] = {
        {"personalised",
         "call ConsentForm.choose \"Personalised ads\"\n",
         1,
         {1, 2, 3, 4, 7},
         {1, 42, 755}},
        {"not personalised",
         "call ConsentForm.choose \"Ads that aren't personalised\"\n",
         1,
         {},
         {}},
        // The form in the player's language, which the string carries.
        {"managed in German",
         "expect-drawn \"Wir und unsere Partner AdMob, AppLovin und Orvia "
         "möchten Informationen auf diesem Gerät nutzen, um dir Werbung zu zeigen, die zu dir "
         "passt. Du entscheidest und kannst es jederzeit unter Datenschutz ändern.\"\n"
         "call ConsentForm.choose \"Manage options\"\nexpect-log \"Consent form: no button*\"\n"
         "call ConsentForm.choose \"Optionen verwalten\"\ncall ConsentForm.choose \"Messung\"\n"
         "call ConsentForm.choose \"Orvia\"\ncall ConsentForm.choose \"Auswahl speichern\"\n",
         2,
         {7},
         {42},
         "de"},
        {"some vendors off",
         "call ConsentForm.choose \"Manage options\"\ncall ConsentForm.choose \"Store and access "
         "information on a device\"\n"
         "call ConsentForm.choose \"Personalised ads profile and selection\"\ncall "
         "ConsentForm.choose \"AdMob\"\n"
         "call ConsentForm.choose \"Save choices\"\n",
         2,
         {1, 3, 4},
         {755}},
        {"withdrawn",
         "call ConsentForm.choose \"Personalised ads\"\nwait 4\npress PrivacyButton\n"
         "call ConsentForm.choose \"Orvia\"\ncall ConsentForm.choose \"AppLovin\"\n"
         "call ConsentForm.choose \"AdMob\"\ncall ConsentForm.choose \"Save choices\"\n",
         2,
         {1, 2, 3, 4, 7},
         {}},
    };
    for (const auto& c : cases) {
        // These scenarios have no fresh-store line, so without this the previous case's answer
        // would still hold and no form would appear.
        fs::remove_all(data_.path() / "data");
        const json tc =
            decoded("region eea\nlanguage " + c.language + "\nwait 1\n" + c.steps + "wait 1\n",
                    "IABTCF_TCString", "tc");
        SCOPED_TRACE(c.name);
        EXPECT_EQ(tc["version"], 2);
        EXPECT_EQ(tc["cmpId"], 300);
        EXPECT_EQ(tc["cmpVersion"], 1);
        EXPECT_EQ(tc["consentScreen"], c.screen);
        std::string language = c.language;
        // The TC string carries its language code in capitals, so "de" is compared as "DE".
        for (char& ch : language) ch = static_cast<char>(std::toupper(ch));
        EXPECT_EQ(tc["consentLanguage"], language);
        EXPECT_EQ(tc["vendorListVersion"], 1);
        EXPECT_EQ(tc["policyVersion"], 4);
        EXPECT_EQ(tc["isServiceSpecific"], true);
        EXPECT_EQ(tc["useNonStandardTexts"], false);
        EXPECT_EQ(tc["purposeOneTreatment"], false);
        EXPECT_EQ(tc["publisherCountryCode"], "AA");
        EXPECT_EQ(tc["specialFeatureOptins"], json::array());
        EXPECT_EQ(tc["purposeLegitimateInterests"], json::array());
        EXPECT_EQ(tc["vendorLegitimateInterests"], json::array());
        EXPECT_EQ(tc["purposeConsents"], json(c.purposes));
        EXPECT_EQ(tc["vendorConsents"], json(c.vendors));
        // All three vendors were shown to the player, so they are listed as disclosed even when
        // none got consent.
        EXPECT_EQ(tc["vendorsDisclosed"], json({1, 42, 755}));
        // Deciseconds of the run's clock: an answer changed later keeps when it was first given.
        EXPECT_LE(tc["created"].get<double>(), tc["lastUpdated"].get<double>());
        // Four seconds pass between this case's two answers, so the times must differ. For the
        // other cases, answered once, they may be equal.
        if (std::string(c.name) == "withdrawn") {
            EXPECT_LT(tc["created"].get<double>(), tc["lastUpdated"].get<double>());
        }
    }
}

TEST_F(IabDecoded, GppStringsCarryTheUsOptOut) {
    for (const bool optOut : {false, true}) {
        fs::remove_all(data_.path() / "data");
        // No "Done" is chosen after the opt-out, so the stored string has to carry the choice as
        // soon as it is made.
        const json gpp = decoded(std::string("region us-state\nwait 4\n") +
                                     (optOut ? "press PrivacyButton\ncall ConsentForm.choose \"Do "
                                               "not sell or share my personal information\"\n"
                                             : "") +
                                     "wait 1\n",
                                 "IABGPP_HDR_GppString", "gpp");
        SCOPED_TRACE(optOut ? "opted out" : "not opted out");
        EXPECT_EQ(gpp["sectionIds"], json({7}));
        const json& us = gpp["usnat"];
        EXPECT_EQ(us["Version"], 1);
        for (const char* notice : {"SharingNotice", "SaleOptOutNotice", "SharingOptOutNotice",
                                   "TargetedAdvertisingOptOutNotice"})
            EXPECT_EQ(us[notice], 1) << notice;
        // In this section 1 means opted out and 2 means did not opt out, so the one switch has to
        // set all three fields.
        for (const char* choice : {"SaleOptOut", "SharingOptOut", "TargetedAdvertisingOptOut"})
            EXPECT_EQ(us[choice], optOut ? 1 : 2) << choice;
        EXPECT_EQ(us["MspaCoveredTransaction"], 2);
    }
}

// A consent field the TC string cannot carry stops the scene's load with one line.
TEST(ConsentRun, AFieldTheStringCannotCarryIsOneLine) {
    DataFolder data;
    const fs::path scenes = data.path() / "scenes";
    fs::copy(fs::path(XP_SOURCE_DIR) / "scenes", scenes, fs::copy_options::recursive);
    std::ifstream in(scenes / "launch.json");
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    // Only this one field is changed, from 42 to 0, just below the accepted range of 1 to 65535,
    // so the single error line can come from nothing else.
    std::ofstream(scenes / "launch.json")
        << std::regex_replace(text, std::regex("\"orviaVendorId\": 42"), "\"orviaVendorId\": 0");
    const fs::path file = data.path() / "s.scenario";
    std::ofstream(file) << "fresh-store\nwait 1\n";
    const Result r = run("--scenario " + file.string() + " --scenes " + scenes.string());
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_NE(r.output.find("ConsentForm: orviaVendorId is 0: expected 1 to 65535"),
              std::string::npos)
        << r.output;
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
}

// An answer given to an older form (a lower cmpVersion) is asked again; the ad report counts
// each network's requests personalised and not.
TEST(ConsentRun, AnOlderFormAsksAgainAndTheReportCountsPersonalisedRequests) {
    DataFolder data;
    const fs::path scenes = data.path() / "scenes", file = data.path() / "s.scenario",
                   report = data.path() / "report.json";
    fs::copy(fs::path(XP_SOURCE_DIR) / "scenes", scenes, fs::copy_options::recursive);
    // Both runs use the same data and the same copied scenes: the first stores an answer, and the
    // second meets it after the form's version has gone up.
    const std::string dir =
        " --data " + (data.path() / "data").string() + " --scenes " + scenes.string();
    std::ofstream(file) << "region eea\nwait 1\ncall ConsentForm.choose \"Ads that aren't "
                           "personalised\"\nwait 2\n";
    ASSERT_EQ(run("--scenario " + file.string() + dir + " --ad-report " + report.string()).status,
              0);
    std::ifstream in(report);
    const json counts = json::parse(in)["networks"]["admob"]["banner"];
    EXPECT_EQ(counts["personalised"], 0) << counts;
    EXPECT_EQ(counts["nonPersonalised"], counts["requests"]) << counts;
    // Without this, a report that counted no requests at all would pass the two checks above as 0
    // equals 0.
    EXPECT_GE(counts["requests"], 1) << counts;

    std::ifstream launchIn(scenes / "launch.json");
    const std::string text((std::istreambuf_iterator<char>(launchIn)), {});
    // Raises the form's version from 1 to 2 between the runs, which makes the stored answer the
    // older one. Again there is no fresh-store, as an empty store would also show the form but for
    // another reason.
    std::ofstream(scenes / "launch.json")
        << std::regex_replace(text, std::regex("\"cmpVersion\": 1"), "\"cmpVersion\": 2");
    std::ofstream(file) << "region eea\nwait 2\n"
                           "expect-log \"Consent: the answer was given to an older form; asking "
                           "again\"\nexpect-request admob banner none\n";
    const Result again = run("--scenario " + file.string() + dir);
    EXPECT_EQ(again.status, 0) << again.output;
}

}  // namespace
