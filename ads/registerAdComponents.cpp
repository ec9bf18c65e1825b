#include "ads/registerAdComponents.h"

#include "ads/admob/AdmobAddBannerCall.h"
#include "ads/admob/AdmobAddInstertialCall.h"
#include "ads/admob/AdmobRewardedAdScript.h"
#include "ads/admob/AppOpenAddScript.h"
#if XP_WITH_APPLOVIN
#include "ads/applovin/AppLovinAddBannerCall.h"
#include "ads/applovin/AppLovinAddInstertialCall.h"
#include "ads/applovin/AppLovinRewardedAdScript.h"
#endif
#include "ads/mediation/AdAudience.h"
#include "ads/mediation/AdCallScriptBannerAll.h"
#include "ads/mediation/AdCallScriptsInterstitialAll.h"
#include "ads/mediation/AddsIdsAll.h"
#include "ads/mediation/ConsentForm.h"
#include "ads/mediation/NativeAddCross.h"
#include "ads/mediation/ParentalGate.h"
#include "ads/mediation/RewardedAdCallScriptAll.h"
#include "ads/mediation/RewardedAddsSettings.h"
#include "ads/mediation/TestModesAllNetworks.h"
#include "ads/orvia/OrviaAddBannerCall.h"
#include "ads/orvia/OrviaAddInstertialCall.h"
#include "ads/orvia/OrviaRewardedAdScript.h"
#include "engine/scene_io/Registry.h"

namespace ads {

void registerAdComponents() {
    engine::Registry& r = engine::Registry::global();
    r.add<AdmobAddBannerCall>("AdmobAddBannerCall");
    r.add<AdmobAddInstertialCall>("AdmobAddInstertialCall");
    // The registered name is not the class name here: a scene has to say
    // "AdmobRewardedAdScriptLegacy" to get an AdmobRewardedAdScript.
    r.add<AdmobRewardedAdScript>("AdmobRewardedAdScriptLegacy");
    r.add<AppOpenAddScript>("AppOpenAddScript");
#if XP_WITH_APPLOVIN
    r.add<AppLovinAddBannerCall>("AppLovinAddBannerCall");
    r.add<AppLovinAddInstertialCall>("AppLovinAddInstertialCall");
    r.add<AppLovinRewardedAdScript>("AppLovinRewardedAdScript");
#else
    // These names must match the three registered in the other branch. Each is left out with a
    // reason, so the registry knows the name even though this build has no class for it; an
    // adapter added above needs its name here too.
    for (const char* name :
         {"AppLovinAddBannerCall", "AppLovinAddInstertialCall", "AppLovinRewardedAdScript"})
        r.leaveOut(name, "this build has no AppLovin");
#endif
    // From here on the types do not depend on the build switch. The strings are what scenes refer
    // to, so renaming a class must leave its string as it is.
    r.add<AdAudience>("AdAudience");
    r.add<AdCallScriptBannerAll>("AdCallScriptBannerAll");
    r.add<AdCallScriptsInterstitialAll>("AdCallScriptsInterstitialAll");
    r.add<AddsIdsAll>("AddsIdsAll");
    r.add<ConsentForm>("ConsentForm");
    r.add<NativeAddCross>("NativeAddCross");
    r.add<ParentalGate>("ParentalGate");
    r.add<RewardedAdCallScriptAll>("RewardedAdCallScriptAll");
    r.add<RewardedAddsSettings>("RewardedAddsSettings");
    r.add<TestModesAllNetworks>("TestModesAllNetworks");
    r.add<OrviaAddBannerCall>("OrviaAddBannerCall");
    r.add<OrviaAddInstertialCall>("OrviaAddInstertialCall");
    r.add<OrviaRewardedAdScript>("OrviaRewardedAdScript");
}

}  // namespace ads
