// The children's table names what scenes name: a renamed component would slip past the audit.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>

#include "ads/admob/AdmobAddBannerCall.h"
#include "ads/admob/AppOpenAddScript.h"
#include "ads/mediation/ChildrenRules.h"
#include "ads/mediation/NativeAddCross.h"
#include "ads/mediation/RewardedAdCallScriptAll.h"
#include "ads/orvia/OrviaAddBannerCall.h"
#include "engine/scene_io/Registry.h"
#if XP_WITH_APPLOVIN
#include "ads/applovin/AppLovinAddBannerCall.h"
#endif

namespace rules = ads::children_rules;

// Starts from the kit's own types, not from the table: a type registered under a new name, or a
// row left with an old one, fails here.
TEST(ChildrenRules, RefusesTheKitsTypesByTheNamesTheyAreRegisteredUnder) {
    const engine::Registry& registry = engine::Registry::global();
    // A type the registry does not know gives an empty name here instead of a null dereference.
    auto nameOf = [&registry](const engine::Component& c) {
        const engine::TypeInfo* type = registry.typeOf(c);
        return type ? std::string(type->name) : std::string();
    };
    const ads::AppOpenAddScript appOpen;
    const ads::NativeAddCross crossPromotion;
    const std::string refused[] = {nameOf(appOpen), nameOf(crossPromotion)};
    // The check runs both ways: each of the two registered names must be refused, and each row of
    // the table must be one of those names. A row left behind by a rename fails the second loop.
    for (const std::string& name : refused) EXPECT_TRUE(rules::refusalOf(name)) << name;
    for (const rules::RefusedType& r : rules::kRefusedTypes)
        EXPECT_NE(std::find(std::begin(refused), std::end(refused), r.type), std::end(refused))
            << r.type << " is no type of the kit";
    const ads::RewardedAdCallScriptAll host;
    const ads::AdmobAddBannerCall admob;
    const ads::OrviaAddBannerCall orvia;
    for (const engine::Component* allowed :
         std::initializer_list<const engine::Component*>{&host, &admob, &orvia}) {
        const std::string name = nameOf(*allowed);
        // An unregistered type would have an empty name, and finding no refusal for that would say
        // nothing about the type itself.
        EXPECT_FALSE(name.empty());
        EXPECT_FALSE(rules::refusalOf(name)) << name;
    }
#if XP_WITH_APPLOVIN
    const ads::AppLovinAddBannerCall applovin;
    // The loop over kRefusedTypes admits only the two names above, so this refusal cannot come
    // from a row of that table.
    EXPECT_TRUE(rules::refusalOf(nameOf(applovin))) << nameOf(applovin);
#endif
}

TEST(ChildrenRules, EveryNetworkOnceAndItsComponentsByPrefix) {
    // A network left out counts 0 and a repeated one counts 2, so both fail. The networks are
    // spelled out, so a new one has to be added here as well.
    for (ads::Network n : {ads::Network::AdMob, ads::Network::AppLovin, ads::Network::Orvia})
        EXPECT_EQ(std::count_if(std::begin(rules::kNetworks), std::end(rules::kNetworks),
                                [n](const rules::NetworkRule& r) { return r.network == n; }),
                  1);
    for (const rules::NetworkRule& r : rules::kNetworks) {
        const auto& types = engine::Registry::global().types();
        // A prefix that no registered type starts with would match no component, so at least one
        // must exist.
        const bool named = std::any_of(types.begin(), types.end(), [&r](const auto& t) {
            return std::string_view(t->name).starts_with(r.prefix);
        });
        EXPECT_TRUE(named) << r.name;
        // The name is built from the row's own prefix and must be refused exactly when
        // servesChildren is false.
        EXPECT_EQ(rules::refusalOf(std::string(r.prefix) + "AddBannerCall").has_value(),
                  !r.servesChildren)
            << r.name;
    }
    // The host belongs to no single network, so refusing a network must not take it along.
    EXPECT_FALSE(rules::refusalOf("RewardedAdCallScriptAll"));
}
