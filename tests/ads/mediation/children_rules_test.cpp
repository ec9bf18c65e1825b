// The children's table names what scenes name: a renamed component would slip past the audit.
#include <gtest/gtest.h>

#include <algorithm>

#include "ads/mediation/ChildrenRules.h"
#include "engine/scene_io/Registry.h"

namespace rules = ads::children_rules;

TEST(ChildrenRules, RefusedTypesAreRegisteredComponents) {
    const engine::Registry& registry = engine::Registry::global();
    for (const rules::RefusedType& r : rules::kRefusedTypes) {
        EXPECT_NE(registry.find(r.type), nullptr) << r.type;
        EXPECT_EQ(rules::refusalOf(r.type), r.why);
    }
}

TEST(ChildrenRules, EveryNetworkOnceAndItsComponentsByPrefix) {
    for (ads::Network n : {ads::Network::AdMob, ads::Network::AppLovin, ads::Network::Orvia})
        EXPECT_EQ(std::count_if(std::begin(rules::kNetworks), std::end(rules::kNetworks),
                                [n](const rules::NetworkRule& r) { return r.network == n; }),
                  1);
    for (const rules::NetworkRule& r : rules::kNetworks) {
        const auto& types = engine::Registry::global().types();
        const bool named = std::any_of(types.begin(), types.end(), [&r](const auto& t) {
            return std::string_view(t->name).starts_with(r.prefix);
        });
        EXPECT_TRUE(named) << r.name;
        EXPECT_EQ(rules::refusalOf(std::string(r.prefix) + "AddBannerCall").has_value(),
                  !r.servesChildren)
            << r.name;
    }
    EXPECT_FALSE(rules::refusalOf("RewardedAdCallScriptAll"));
}
