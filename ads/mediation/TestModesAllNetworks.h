#pragma once

#include <string>

#include "engine/core/Component.h"

namespace ads {

// The ad kit's test switches.
class TestModesAllNetworks : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<TestModesAllNetworks>& t);
    bool isTestAdds = true;
    bool ApplovinMediationTest = false;

    void openPark();  // registered as "OpenRewardedScene"
};

// AdMob's published test ad units.
namespace admob_test_units {
inline constexpr const char* kBanner = "ca-app-pub-3940256099942544/6300978111";
inline constexpr const char* kInterstitial = "ca-app-pub-3940256099942544/1033173712";
inline constexpr const char* kAppOpen = "ca-app-pub-3940256099942544/3419835294";
inline constexpr const char* kRewarded = "ca-app-pub-3940256099942544/5224354917";
}  // namespace admob_test_units

// The unit for one AdMob request: the published test unit while the switch is on (or when no
// switches are found), else the configured identifier.
inline std::string chooseAdmobUnit(const TestModesAllNetworks* modes, const char* testUnit,
                                   const std::string& configured) {
    return (!modes || modes->isTestAdds) ? std::string(testUnit) : configured;
}

}  // namespace ads
