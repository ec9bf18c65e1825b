/*
 * Registers two fields for each name in XP_AD_IDS, so AdmobBannerID becomes AdmobBannerID_iOS and
 * AdmobBannerID_Web, each described by platform and base name.
 */
#include "ads/mediation/AddsIdsPlatforms.h"

#include "engine/scene_io/Registry.h"

using ads::AddsIdsPlatforms;

void AddsIdsPlatforms::describe(engine::TypeBuilder<AddsIdsPlatforms>& t) {
#define XP_DESCRIBE(name)                                                           \
    t.field(#name "_iOS", &AddsIdsPlatforms::name##_iOS, "the iOS build's " #name); \
    t.field(#name "_Web", &AddsIdsPlatforms::name##_Web, "the web page's " #name);
    XP_AD_IDS(XP_DESCRIBE)
#undef XP_DESCRIBE
}
