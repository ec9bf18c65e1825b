/*
 * Holds the single process-wide tally, created on the first call.
 */
#include "ads/mediation/KitCounts.h"

namespace ads {

KitCounts& kitCounts() {
    static KitCounts counts;
    return counts;
}

}  // namespace ads
