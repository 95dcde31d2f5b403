#pragma once
// Where the game looks for its host and the ad SDK on the Java side (JNI form).
// The native exports in platform/android are named after these same paths, so a
// change here needs the matching change there.

#include <string>

// The host activity; most host calls go to it.
extern std::string AppActivityClassName;

namespace bridge {

inline constexpr const char* defaultAppActivityClassPath = "com/tumbleford/host/AppActivity";

struct HostClassPaths {
    std::string adActivity = "com/tumbleford/host/AdActivity";
    std::string connectivity = "com/tumbleford/host/NetworkStatus";
    std::string sdkBridge = "com/vexilo/sdk/VexiloBridge";
    // Calls native code only; the game never calls into it.
    std::string sdkRewardedVideo = "com/vexilo/sdk/VexiloRewardedAdmob";
};

// Main thread only. Tests point these (and AppActivityClassName) at other classes
// to see how the game copes with a host that lacks them.
HostClassPaths& hostClassPaths();

}  // namespace bridge
