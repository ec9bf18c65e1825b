/*
 * Checks how a profile of simulated ad behaviour is read from JSON. load() takes a path and
 * parse() takes the text with a file name for its messages; of() then gives the settings for one
 * network and format. Fields missing from the JSON keep the built-in values, so the good cases
 * check those as well. Bad input raises ProfileError, and most of its wording is compared because
 * it has to lead the reader to the field.
 */
#include "sdk/sim/Profile.h"

#include <gtest/gtest.h>

#include <string>

using sdk::sim::Format;
using sdk::sim::Network;
using sdk::sim::Profile;
using sdk::sim::ProfileError;
using sdk::sim::Viewer;

TEST(Profile, TheShippedDefaultFileEqualsTheBuiltInDefault) {
    // A default changed in the file alone, or in the code alone, makes the next check fail.
    const Profile file = Profile::load(XP_SOURCE_DIR "/scenarios/profiles/default.json");
    EXPECT_EQ(file, Profile::builtIn());
    // The comparison above would still pass if both sides changed together, so three values are
    // pinned here.
    const auto& interstitial = file.of(Network::Orvia, Format::Interstitial);
    EXPECT_EQ(interstitial.latencyMax, 0.3);
    EXPECT_EQ(interstitial.duration, 3);
    EXPECT_EQ(interstitial.noFill, "NO_FILL");
}

TEST(Profile, FieldsLeftOutKeepTheirDefaultsAndALatencyMayBeARange) {
    // A latency pair gives the two bounds, 0.5 and 2, and the viewer text "close 1.5" becomes the
    // Close action with 1.5. duration is absent, so it stays at 3.
    const Profile p = Profile::parse(
        R"({"applovin": {"rewarded": {"fillRate": 0.25, "latency": [0.5, 2], "noFill": "NetworkError",
                                       "viewer": "close 1.5", "duplicate": 1, "ecpm": 12.5,
                                       "ecpmSpread": 0.2}}})",
        "p.json");
    const auto& rewarded = p.of(Network::AppLovin, Format::Rewarded);
    EXPECT_EQ(rewarded.fillRate, 0.25);
    EXPECT_EQ(rewarded.latencyMin, 0.5);
    EXPECT_EQ(rewarded.latencyMax, 2);
    EXPECT_EQ(rewarded.noFill, "NetworkError");
    EXPECT_EQ(rewarded.viewer, (Viewer{Viewer::Action::Close, 1.5}));
    EXPECT_EQ(rewarded.duplicate, 1);
    EXPECT_EQ(rewarded.duration, 3);
    EXPECT_EQ(rewarded.ecpm, 12.5);
    EXPECT_EQ(rewarded.ecpmSpread, 0.2);
    // Setting ecpm to 12.5 for rewarded leaves the interstitial of the same network at its
    // default; the next check does the same for a network the JSON does not mention.
    EXPECT_EQ(p.of(Network::AppLovin, Format::Interstitial).ecpm, 10);  // as its SDK paid before
    EXPECT_EQ(p.of(Network::AdMob, Format::Banner),
              Profile::builtIn().of(Network::AdMob, Format::Banner));
}

TEST(Profile, ABadProfileIsRejectedWithOneLineNamingTheFileAndTheField) {
    // A message gives the file, the dotted field path where there is one, and the complaint, with
    // the rejected value as compact JSON: [2, 1] is printed as [2,1]. In the second nesting row,
    // the 70 brackets are over the limit of 64 even without the three objects around them.
    const struct {
        std::string json;
        const char* message;
    } cases[] = {
        {R"({"admob": {"banner": {"fillRate": 1e400}}})",
         "bad.json: not valid JSON: number overflow parsing '1e400'"},
        {std::string(100000, '[') + std::string(100000, ']'),
         "bad.json: nested deeper than 64 levels"},
        {R"({"admob": {"banner": {"fillRate": )" + std::string(70, '[') + std::string(70, ']') +
             "}}}",
         "bad.json: nested deeper than 64 levels"},
        {R"({"admob": {"banner": {"fillRate": 1.5}}})",
         "bad.json: admob.banner.fillRate: expected a number from 0 to 1, found 1.5"},
        {R"({"admob": {"banner": {"fillRate": "all"}}})",
         "bad.json: admob.banner.fillRate: expected a number from 0 to 1, found \"all\""},
        {R"({"orvia": {"interstitial": {"latency": -1}}})",
         "bad.json: orvia.interstitial.latency: expected a number of seconds of 0 or more, found "
         "-1"},
        {R"({"orvia": {"interstitial": {"latency": [2, 1]}}})",
         "bad.json: orvia.interstitial.latency: max is below min in [2,1]"},
        {R"({"orvia": {"banner": {"noFill": "NoFill"}}})",
         "bad.json: orvia.banner.noFill: expected a load error name of orvia, found \"NoFill\""},
        {R"({"admob": {"rewarded": {"noFill": "NotReady"}}})",
         "bad.json: admob.rewarded.noFill: expected a load error name of admob, found "
         "\"NotReady\""},
        {R"({"applovin": {"banner": {"duration": 3}}})",
         "bad.json: applovin.banner.duration: banners have no duration"},
        {R"({"applovin": {"appopen": {}}})",
         "bad.json: applovin.appopen: applovin has no appopen ads"},
        {R"({"admob": {"interstitial": {"viewer": "stare"}}})",
         "bad.json: admob.interstitial.viewer: expected watch, skip, close SECONDS or click, found "
         "\"stare\""},
        {R"({"admob": {"interstitial": {"duration": 0}}})",
         "bad.json: admob.interstitial.duration: expected a number of seconds above 0, found 0"},
        {R"({"admob": {"banner": {"ecpm": -1}}})",
         "bad.json: admob.banner.ecpm: expected US dollars per thousand impressions, 0 or more, "
         "found -1"},
        {R"({"admob": {"banner": {"ecpmSpread": 2}}})",
         "bad.json: admob.banner.ecpmSpread: expected a number from 0 to 1, found 2"},
        {R"({"admob": {"interstitial": {"fill": 1}}})",
         "bad.json: admob.interstitial.fill: unknown field"},
        {R"({"admob": {"initLatency": true}})",
         "bad.json: admob.initLatency: expected a number of seconds of 0 or more, found true"},
        {R"({"acme": {}})", "bad.json: acme: unknown network (admob, applovin, orvia)"},
        {R"([1, 2])", "bad.json: (top level): expected an object, found [1,2]"},
    };
    for (const auto& c : cases) {
        try {
            Profile::parse(c.json, "bad.json");
            // Reached only if parse() did not throw. The text is cut to 80 characters because one
            // row is 200000 long.
            ADD_FAILURE() << "accepted " << c.json.substr(0, 80);
        } catch (const ProfileError& e) {
            // Converted to std::string so that the texts are compared; two C strings would be
            // compared by address.
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST(Profile, UnreadableOrMalformedFilesNameTheFile) {
    try {
        Profile::parse("{\n  \"admob\": {\n}", "broken.json");
        ADD_FAILURE();
    } catch (const ProfileError& e) {
        // rfind from position 0 can match only at the start, so this checks the prefix and leaves
        // the parser's further wording free.
        EXPECT_EQ(
            std::string(e.what()).rfind("broken.json: not valid JSON: parse error at line 3", 0),
            0u)
            << e.what();
    }
    EXPECT_THROW(Profile::load("/nonexistent/p.json"), ProfileError);
}
