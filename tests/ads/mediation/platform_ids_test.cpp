// The identifiers a run requests with follow its platform: AddsIdsAll's own for Android, the iOS
// or web set of AddsIdsPlatforms beside it, or AddsIdsAll's again where there is none.
#include <gtest/gtest.h>

#include "ads/admob/AdmobAddInstertialCall.h"
#include "ads/mediation/AddsIdsAll.h"
#include "ads/mediation/AddsIdsPlatforms.h"
#include "ads/orvia/OrviaAddInstertialCall.h"
#include "tests/ads/AdKitScene.h"

using ads::Platform;

namespace {

class PlatformIds : public adkit::AdKitScene {};

}  // namespace

// Every row builds the same host and both interstitial adapters, varying only the platform and
// whether AddsIdsPlatforms is there. The last row is the fallback: on iOS without that component
// the requests carry AddsIdsAll's plain IDs, the same two the Android row expects.
TEST_F(PlatformIds, EachPlatformRequestsWithItsOwnSet) {
    struct Case {
        const char* name;
        Platform platform;
        bool platformSets;  // AddsIdsPlatforms on the host
        const char* orvia;
        const char* admob;
    };
    const Case cases[] = {
        {"Android", Platform::Android, true, "orvia-inter", "admob-inter"},
        {"iOS", Platform::Ios, true, "orvia-inter-ios", "admob-inter-ios"},
        {"web", Platform::Web, true, "orvia-inter-web", "admob-inter-web"},
        {"iOS without a set of its own", Platform::Ios, false, "orvia-inter", "admob-inter"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        e.clear();
        e.runState<ads::PlatformChoice>().platform = c.platform;
        // Counting starts at the journal's present length, so a row sees only its own loads. The
        // first and last rows expect identical lines, and a load from the first must not pass for
        // one from the last.
        const std::size_t from = sim.journal().size();
        engine::Object& host = makeHost();
        host.get<ads::TestModesAllNetworks>()->isTestAdds = false;
        host.get<ads::AddsIdsAll>()->AdmobInterstitialID = "admob-inter";
        if (c.platformSets) {
            auto& sets = host.add<ads::AddsIdsPlatforms>();
            sets.OrviaGameID_iOS = sets.OrviaGameID_Web = "orvia-game";
            sets.OrviaInstertialPlacementID_iOS = "orvia-inter-ios";
            sets.OrviaInstertialPlacementID_Web = "orvia-inter-web";
            sets.AdmobInterstitialID_iOS = "admob-inter-ios";
            sets.AdmobInterstitialID_Web = "admob-inter-web";
        }
        e.createObject("AdMob", &host).add<ads::AdmobAddInstertialCall>();
        e.createObject("Orvia", &host).add<ads::OrviaAddInstertialCall>();
        run(0.5);
        // One load per network proves both the ID and that nothing was requested twice. The AdMob
        // line is expected to end at "keywords=", with no keywords after it.
        EXPECT_EQ(journalCount(std::string("orvia load ") + c.orvia, from), 1);
        EXPECT_EQ(
            journalCount(std::string("admob interstitial load ") + c.admob + " keywords=", from),
            1);
    }
}

TEST(PlatformNames, AsTheCommandLineNamesThem) {
    EXPECT_EQ(ads::platformNamed("android"), Platform::Android);
    EXPECT_EQ(ads::platformNamed("ios"), Platform::Ios);
    EXPECT_EQ(ads::platformNamed("web"), Platform::Web);
    // Names match by exact case, so "Web" yields no platform rather than Platform::Web.
    EXPECT_EQ(ads::platformNamed("Web"), std::nullopt);
}
