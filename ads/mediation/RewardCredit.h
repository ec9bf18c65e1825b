#pragma once

#include <memory>
#include <string_view>
#include <utility>

#include "ads/mediation/AdapterContract.h"

namespace engine {
class Component;
class Engine;
}  // namespace engine

namespace ads {

// Status texts of the rewarded adapters. They differ between networks ("User Fail" against
// "User Failed", AppLovin's lower-case "r" in one-button mode): keep them as they are. An event
// without a text in this table writes nothing.
//
//   event                 AdMob            AppLovin                          Orvia
//   reward granted        "User Rewarded"  "User Rewarded" (separate mode),  "User Rewarded"
//                                          "User rewarded" (one-button mode)
//   finished as skipped   -                -                                 "User Skip"
//   failed to show        "User Failed"    -                                 "User Failed"
//   failed to load        -                "User Fail"                       -
namespace reward_status {
inline constexpr const char* kRewarded = "User Rewarded";
inline constexpr const char* kAppLovinRewardedOneButton = "User rewarded";
inline constexpr const char* kSkipped = "User Skip";         // Orvia
inline constexpr const char* kFailedToShow = "User Failed";  // AdMob, Orvia
inline constexpr const char* kFailedToLoad = "User Fail";    // AppLovin
}  // namespace reward_status

// The network's reward-granted text in the current mode.
const char* rewardGrantedText(const engine::Engine& engine, Network network);

// Writes `text` to the status label of the current mode: "StatusRewardOneClick" in one-button
// mode, else the network's own "StatusAdmob", "StatusAppLovin" or "StatusOrvia". No such label:
// nothing.
void writeRewardStatus(engine::Engine& engine, Network network, std::string_view text);

// A shown ad's claim to one credit: issued with the show, carried to its reward event (a copy
// is the same ticket), and spent by the first credit. An empty ticket (no show) credits nothing.
class RewardTicket {
  public:
    static RewardTicket issue() { return RewardTicket(std::make_shared<bool>(false)); }
    RewardTicket() = default;
    // True once: the first time a live ticket is spent.
    bool spend() const { return spent_ && !std::exchange(*spent_, true); }

  private:
    explicit RewardTicket(std::shared_ptr<bool> spent) : spent_(std::move(spent)) {}
    std::shared_ptr<bool> spent_;
};

// One granted reward, for the rewarded adapters' reward reactions, once per ticket (the
// network may deliver a reward twice): writes `statusText` as above, then, through the
// RewardedAddsSettings on the adapter's own object, adds the configured amount to the reward key
// (int mode saturates), saves and refreshes the value label. An absent reward key, or no
// settings on the object, credits nothing. A ticket spent already does nothing at all.
void creditReward(engine::Component& adapter, Network network, const RewardTicket& ticket,
                  std::string_view statusText);

}  // namespace ads
