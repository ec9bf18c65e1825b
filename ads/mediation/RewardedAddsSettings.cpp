/*
 * Prepares the reward value before it is credited and keeps its label current. The first frame
 * publishes the one-button mode, creates the key if it is absent and fills the label. creditReward
 * depends on this, as it adds only to a key that exists, and it calls UpdateCoins after each
 * credit.
 */
#include "ads/mediation/RewardedAddsSettings.h"

#include "ads/mediation/LabelText.h"
#include "engine/core/Engine.h"
#include "engine/scene_io/Registry.h"
#include "engine/store/Store.h"

using ads::RewardedAddsSettings;

void RewardedAddsSettings::describe(engine::TypeBuilder<RewardedAddsSettings>& t) {
    t.field("DB_Key", &RewardedAddsSettings::DB_Key);
    t.field("textObjName", &RewardedAddsSettings::textObjName);
    t.field("IsRewardedValueInt", &RewardedAddsSettings::IsRewardedValueInt);
    t.field("RewardedValueInt", &RewardedAddsSettings::RewardedValueInt);
    t.field("RewardedValueFloat", &RewardedAddsSettings::RewardedValueFloat);
    t.field("isRewardedAdsOneButtonClick", &RewardedAddsSettings::isRewardedAdsOneButtonClick);
    t.classField("isRewardedAdsOneButtonClickStatic",
                 &RewardedAddsSettings::isRewardedAdsOneButtonClickStatic);
    t.op("UpdateCoins", &RewardedAddsSettings::UpdateCoins);
    t.op("OpenMenuScene", &RewardedAddsSettings::OpenMenuScene);
}

namespace ads {

void RewardedAddsSettings::onFirstFrame() {
    // The static starts as false, so adapters that read it before this hook see the separate mode.
    isRewardedAdsOneButtonClickStatic = isRewardedAdsOneButtonClick;
    engine::Store& store = engine().store();
    // Only the first seed on a fresh install writes; a key made by anyone else is left alone.
    if (!store.hasKey(DB_Key)) {
        // The seed has the type that creditReward later adds in, chosen by the same flag.
        if (IsRewardedValueInt)
            store.setInt(DB_Key, 100);
        else
            store.setFloat(DB_Key, 100.0f);
        store.save();
    }
    // Outside the test, so a key kept from an earlier run is shown too.
    UpdateCoins();
}

void RewardedAddsSettings::UpdateCoins() {
    setLabelText(engine(), textObjName, std::to_string(engine().store().getInt(DB_Key)));
}

void RewardedAddsSettings::OpenMenuScene(int levelIndex) {
    engine().scenes().load(levelIndex);
}

}  // namespace ads
