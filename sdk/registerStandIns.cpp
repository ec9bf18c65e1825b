#include "sdk/registerStandIns.h"

#include "sdk/admob/AdError.h"
#include "sdk/applovin/ErrorCode.h"
#include "sdk/orvia/Errors.h"

namespace sdk {

void registerStandIns() {
    admob::registerErrorNames();
    applovin::registerErrorNames();
    orvia::registerErrorNames();
}

}  // namespace sdk
