#pragma once

// The build indices of scenes/build.json that code loads or compares by number. Header only and
// without includes, so every layer may use it.
namespace scenes {

inline constexpr int kLaunchScene = 0;
inline constexpr int kMenuScene = 1;
inline constexpr int kParkScene = 2;
inline constexpr int kRewardsScene = 3;

}  // namespace scenes
