#pragma once

// Every stored-settings key the game's own components use. The reward key is not here: it is
// the scene-set text of RewardedAddsSettings.DB_Key.
namespace game::keys {

inline constexpr const char* kMoney = "Money";                    // int, the wallet
inline constexpr const char* kPlayer = "Player";                  // int 1..4, the chosen child
inline constexpr const char* kPrivacy = "Privacy";                // string, only ever "true"
inline constexpr const char* kGiftBoxCounter = "GiftBoxCounter";  // int, created by the park
inline constexpr const char* kSantaCounter = "SantaCounter";      // int, created by the park

inline constexpr const char* kAll[] = {kMoney, kPlayer, kPrivacy, kGiftBoxCounter, kSantaCounter};

}  // namespace game::keys
