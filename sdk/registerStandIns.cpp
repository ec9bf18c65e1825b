/*
 * Passes each network's error names to the simulator, with AppLovin's included only when
 * XP_WITH_APPLOVIN is on.
 */
#include "sdk/registerStandIns.h"

#include "sdk/admob/AdError.h"
#if XP_WITH_APPLOVIN
#include "sdk/applovin/ErrorCode.h"
#endif
#include "sdk/orvia/Errors.h"

namespace sdk {

void registerStandIns() {
    admob::registerErrorNames();
#if XP_WITH_APPLOVIN
    applovin::registerErrorNames();
#endif
    orvia::registerErrorNames();
}

}  // namespace sdk
