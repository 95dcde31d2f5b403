#include "bridge/NativeCallbacks.h"

#include <mutex>
#include <string>

#include "bridge/VexiloRewardListener.h"
#include "engine/app/MainThreadQueue.h"
#include "engine/services/Log.h"
#include "engine/services/Services.h"

namespace bridge {
namespace {

// The host calls in on its own threads while the main thread installs and removes.
std::mutex& slotsMutex() {
    static std::mutex mutex;
    return mutex;
}
std::function<void(bool)>& pauseResumeHandler() {
    static std::function<void(bool)> handler;
    return handler;
}
engine::MainThreadQueue*& mainThreadQueue() {
    static engine::MainThreadQueue* queue = nullptr;
    return queue;
}

void requestPauseState(bool paused) {
    std::function<void(bool)> handler;
    {
        std::lock_guard lock(slotsMutex());
        handler = pauseResumeHandler();
    }
    if (!handler) {
        engine::log("%s: no pause handler installed, ignored", paused ? "Pause" : "Resume");
        return;
    }
    handler(paused);
}

// The listener is main-thread state: only the posted task may look at it.
void forwardToListener(const char* name, void (VexiloRewardListener::*event)()) {
    std::lock_guard lock(slotsMutex());
    engine::MainThreadQueue* queue = mainThreadQueue();
    if (!queue) {
        engine::log("%s: no main-thread queue installed, ignored", name);
        return;
    }
    queue->post([event] {
        if (VexiloRewardListener* listener = vexiloRewardListener) (listener->*event)();
    });
}

}  // namespace

void setPauseResumeHandler(std::function<void(bool paused)> handler) {
    std::lock_guard lock(slotsMutex());
    pauseResumeHandler() = std::move(handler);
}

void setMainThreadQueue(engine::MainThreadQueue* queue) {
    std::lock_guard lock(slotsMutex());
    mainThreadQueue() = queue;
}

void Pause() { requestPauseState(true); }
void Resume() { requestPauseState(false); }

void RewardPurchased(const char* key) {
    // An empty key is no reward either: it is what a string the JNI could not read becomes.
    if (!key || !*key) {
        engine::log("RewardPurchased: no key, ignored");
        return;
    }
    // The store is locked, so writing from the host's thread is safe; waiting for the
    // next frame would lose the reward if the host is killed in the background.
    engine::SettingsStore& store = engine::settings();
    store.setBool(key, true);
    if (!store.flush()) engine::log("RewardPurchased: %s set but not saved", key);
}

std::optional<std::string> ReadSetting(const char* key) {
    if (!key) return std::nullopt;
    // The store is locked, so reading from the host's thread is safe.
    return engine::settings().valueText(key);
}

void VexiloOnRewardADLoaded() { forwardToListener("VexiloOnRewardADLoaded", &VexiloRewardListener::onRewardAdLoaded); }
void VexiloOnRewardAdFailedToLoad() {
    forwardToListener("VexiloOnRewardAdFailedToLoad", &VexiloRewardListener::onRewardAdFailedToLoad);
}
void VexiloOnUserEarnedReward() {
    forwardToListener("VexiloOnUserEarnedReward", &VexiloRewardListener::onUserEarnedReward);
}

}  // namespace bridge
