#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class UiText;
}

namespace ads {

// What a reward is worth, the stored key it adds to and the label that shows that key. Sits on
// the rewarded host next to the rewarded adapters, which credit through it (RewardCredit.h).
class RewardedAddsSettings : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<RewardedAddsSettings>& t);
    std::string DB_Key;
    std::string textObjName;
    engine::Ref<engine::UiText> titleText;  // "Watch an ad, get 25 coins", from the amount
    bool IsRewardedValueInt = true;
    int RewardedValueInt = 0;
    float RewardedValueFloat = 0.0f;
    bool isRewardedAdsOneButtonClick = false;

    // The mode every rewarded adapter reads: that of the latest first-frame hook of any
    // instance, kept for the rest of the run.
    static inline bool isRewardedAdsOneButtonClickStatic = false;
    // The stored keys the game itself keeps, which its registration sets: a reward key outside
    // them is noted at load (the reward path would make it, and nothing would read it).
    static inline std::vector<std::string> gameKeys;

    // A negative amount in the mode in use is refused; 0 and a key the game never stores are
    // noted.
    std::optional<std::string> check() const;
    std::vector<std::string> notes() const;

    // Takes over the mode, seeds an absent reward key with 100 and saves, refreshes the label
    // and writes the title from the amount.
    void onFirstFrame() override;
    // Writes the reward key, read as an int in both modes, into the value label.
    void UpdateCoins();
    void OpenMenuScene(int levelIndex);
};

}  // namespace ads
