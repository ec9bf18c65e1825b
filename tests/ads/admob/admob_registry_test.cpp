/*
 * Compares the field and operation names registered for four AdMob component types with fixed
 * lists, so that a rename that would break scene files or buttons fails here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ads/RegisteredNames.h"

// Scene files and buttons reach the AdMob adapters only through these registered names.
TEST(AdmobRegistry, EveryAdapterOffersItsFieldsAndOperationsByName) {
    struct Case {
        const char* type;
        std::vector<std::string> fields, ops;
    };
    const Case cases[] = {
        {"AdmobAddBannerCall",
         {"AdmobBannerPosition", "BannerAdSize", "isBannerLoadedAdmob"},
         {"LoadBannerAdmob", "ShowBannerAdmob", "HideBannerAdmob", "DestroyBannerAdmob"}},
        {"AdmobAddInstertialCall",
         {"isAdmobAddloaded", "isAdmobInitialized"},
         {"LoadInstersialAdmob", "ShowInstersialAdmob", "DestroyInstersialAdmob",
          "RequestAndLoadAppOpenAd", "ShowAppOpenAd"}},
        {"AppOpenAddScript", {}, {"RequestAndLoadAppOpenAd", "ShowAppOpenAd"}},
        {"AdmobRewardedAdScriptLegacy",
         {},
         {"CreateAndLoadRewardedAd", "LoadRewardedAddAdmob", "ShowRewardedAdAdmob"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const auto names = adkit::registeredNames(c.type);
        // An unregistered type yields no value, so this ends the test before names is dereferenced
        // below.
        ASSERT_TRUE(names);
        // The lists are compared in registration order, so a reordering fails as well as a missing
        // or extra name.
        EXPECT_EQ(names->fields, c.fields);
        EXPECT_EQ(names->operations, c.ops);
    }
}
