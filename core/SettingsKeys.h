#pragma once
// The names of the persistent settings the game and its host share.

#include <string>

namespace settings_keys {

inline constexpr const char* IsFirstTime = "IsFirstTime";
// A rewarded video was watched to the end (set by the host, consumed by the level screen).
inline constexpr const char* WatchAdShowSuccessFully = "WatchAdShowSuccessFully";
// Written for the host only.
inline constexpr const char* AdScaleRatio = "AdScaleRatio";
inline constexpr const char* isAdLoaded = "isAdLoaded";

// "WatchAdLevel<n>": level n may be played only while this is true.
std::string levelFlag(int level);

}  // namespace settings_keys
