#pragma once
// What the game does when the host or the ad SDK calls in. Plain functions, so the
// behaviour is the same on the phone (through the JNI exports), on the desktop and
// in tests. Any of them may be called from any thread.

#include <functional>
#include <optional>
#include <string>

namespace engine {
class MainThreadQueue;
}

namespace bridge {

// Records a pause (true) or resume (false) request for the frame loop; the handler
// runs on the caller's thread and must only record. Installed by the application core.
void setPauseResumeHandler(std::function<void(bool paused)> handler);
// Where the ad SDK's call-backs are posted; not owned, null to detach.
void setMainThreadQueue(engine::MainThreadQueue* queue);

void Pause();
void Resume();

// The host's report of an earned reward: the settings flag `key` becomes true and is
// on disk when this returns, even while the frame loop is stopped in the background.
// A null or empty key is ignored.
void RewardPurchased(const char* key);

// The host's read of a settings key the game writes for it ("AdScaleRatio",
// "isAdLoaded"): "true"/"false" for a flag, a decimal for a number, empty when the
// key is not set or no key is given. Reads the same store the game writes.
std::optional<std::string> ReadSetting(const char* key);

// Forwarded to vexiloRewardListener on the main thread, at the next drain of the
// queue; ignored when no listener is registered by then.
void VexiloOnRewardADLoaded();
void VexiloOnRewardAdFailedToLoad();
void VexiloOnUserEarnedReward();

}  // namespace bridge
