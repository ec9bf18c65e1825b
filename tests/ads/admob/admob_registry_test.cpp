#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene_io/Registry.h"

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
        const engine::TypeInfo* t = engine::Registry::global().find(c.type);
        ASSERT_NE(t, nullptr);
        std::vector<std::string> fields, ops;
        for (const auto& f : t->fields) fields.push_back(f.name);
        for (const auto& o : t->operations) ops.push_back(o.name);
        EXPECT_EQ(fields, c.fields);
        EXPECT_EQ(ops, c.ops);
    }
}
