/*
 * Sets up what a rewarded ad is worth on this host. The scene fields are bound first, with check
 * refusing a bad amount and notes pointing out a doubtful one. At the first frame the mode goes
 * into the run state, an absent key is seeded and the title is written. UpdateCoins then copies
 * the stored value to the label, and it can be called again whenever that value changes.
 */
#include "ads/mediation/RewardedAddsSettings.h"

#include <algorithm>

#include "ads/mediation/LabelText.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/gui/Ui.h"
#include "engine/scene_io/Registry.h"
#include "engine/scene_io/Strings.h"
#include "engine/store/Store.h"

using ads::RewardedAddsSettings;

void RewardedAddsSettings::describe(engine::TypeBuilder<RewardedAddsSettings>& t) {
    t.field("DB_Key", &RewardedAddsSettings::DB_Key,
            "the stored key a reward adds to (the game keeps \"Money\")");
    t.field("textObjName", &RewardedAddsSettings::textObjName,
            "the UI text that shows the reward key's value");
    t.field("titleText", &RewardedAddsSettings::titleText,
            "the UI text that says what a reward is worth (strings key reward.title, {coins} "
            "the amount)");
    t.field("IsRewardedValueInt", &RewardedAddsSettings::IsRewardedValueInt,
            "whole-number rewards (RewardedValueInt); off: RewardedValueFloat");
    t.field("RewardedValueInt", &RewardedAddsSettings::RewardedValueInt,
            "what a reward adds in whole-number mode (0 or more)");
    t.field("RewardedValueFloat", &RewardedAddsSettings::RewardedValueFloat,
            "what a reward adds in number mode (0 or more)");
    t.field("isRewardedAdsOneButtonClick", &RewardedAddsSettings::isRewardedAdsOneButtonClick,
            "one button asks Orvia, then AdMob, then AppLovin");
    // Bound to the run state and not to this component, so the value outlives any one settings
    // instance.
    t.runField("isRewardedAdsOneButtonClickStatic", &RewardedRun::isRewardedAdsOneButtonClickStatic,
               "the one-button mode in force (the latest settings to start)");
    t.check(&RewardedAddsSettings::check);
    t.notes(&RewardedAddsSettings::notes);
    t.op("UpdateCoins", &RewardedAddsSettings::UpdateCoins);
    t.op("OpenMenuScene", &RewardedAddsSettings::OpenMenuScene);
}

namespace ads {

// Only the amount of the mode in use is judged: with IsRewardedValueInt on, RewardedValueInt -5 is
// refused, while a RewardedValueFloat of -5 passes because it is not in use.
std::optional<std::string> RewardedAddsSettings::check() const {
    if (IsRewardedValueInt && RewardedValueInt < 0)
        return "RewardedValueInt is " + std::to_string(RewardedValueInt) +
               ": a reward adds it to the wallet, so it must be 0 or more";
    if (!IsRewardedValueInt && RewardedValueFloat < 0)
        return "RewardedValueFloat is " + engine::toText(RewardedValueFloat) +
               ": a reward adds it to the wallet, so it must be 0 or more";
    return std::nullopt;
}

std::vector<std::string> RewardedAddsSettings::notes() const {
    std::vector<std::string> lines;
    if (IsRewardedValueInt ? RewardedValueInt == 0 : RewardedValueFloat == 0)
        lines.push_back(
            std::string(IsRewardedValueInt ? "RewardedValueInt" : "RewardedValueFloat") +
            " is 0: a reward adds nothing");
    const auto& gameKeys = engine().runState<RewardedRun>().gameKeys;
    // An empty key list means the game registered none, so the test is skipped; otherwise each
    // DB_Key would be noted as unknown.
    if (!gameKeys.empty() && std::find(gameKeys.begin(), gameKeys.end(), DB_Key) == gameKeys.end())
        lines.push_back("DB_Key \"" + engine::escapeControls(DB_Key) +
                        "\" is no key the game keeps: a reward would make it with 100 and "
                        "nothing would read it");
    return lines;
}

void RewardedAddsSettings::onFirstFrame() {
    engine().runState<RewardedRun>().isRewardedAdsOneButtonClickStatic =
        isRewardedAdsOneButtonClick;
    engine::Store& store = engine().store();
    // Only the first seed on a fresh install writes; a key made by anyone else is left alone.
    if (!store.hasKey(DB_Key)) {
        if (IsRewardedValueInt)
            store.setInt(DB_Key, 100);
        else
            store.setFloat(DB_Key, 100.0f);
        store.save();
    }
    // The title is optional: without one, the seeding above and the label below still happen.
    if (engine::UiText* title = titleText.get()) {
        // With RewardedValueInt 25 the fallback text becomes "Watch an ad, get 25 coins".
        const std::string amount = IsRewardedValueInt ? std::to_string(RewardedValueInt)
                                                      : engine::toText(RewardedValueFloat);
        title->text = engine::strings(engine()).text(
            "reward.title", "Watch an ad, get {coins} coins", {{"coins", amount}});
    }
    // Comes after the seeding, so that on a fresh install in whole-number mode the label already
    // shows 100.
    UpdateCoins();
}

void RewardedAddsSettings::UpdateCoins() {
    setLabelText(engine(), textObjName, std::to_string(engine().store().getInt(DB_Key)));
}

void RewardedAddsSettings::OpenMenuScene(int levelIndex) {
    engine().scenes().load(levelIndex);
}

}  // namespace ads
