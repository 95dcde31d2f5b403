// The host's and the SDK's calls into the game, without a JVM.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bridge/NativeCallbacks.h"
#include "bridge/Vexilo.h"
#include "bridge/VexiloRewardListener.h"
#include "bridge/demoClass.h"
#include "engine/app/MainThreadQueue.h"
#include "engine/services/Services.h"
#include "tests/bridge/NativeSide.h"

namespace {

class NativeCallbacksTest : public ::testing::Test, protected NativeSide {
protected:
    void SetUp() override { installNativeSide(); }
    void TearDown() override { removeNativeSide(); }
};

}  // namespace

// Catches a reward that only lives in memory: the host may kill the game right after.
TEST_F(NativeCallbacksTest, RewardIsOnDiskWhenTheCallReturns) {
    bridge::RewardPurchased("WatchAdLevel3");
    EXPECT_TRUE(demoClass::checkReward("WatchAdLevel3"));
    EXPECT_TRUE(engine::SettingsStore(settingsFile).getBool("WatchAdLevel3"));
    EXPECT_FALSE(engine::SettingsStore(settingsFile).getBool("WatchAdLevel4"));
    EXPECT_TRUE(queue.empty()) << "the reward must not wait for a frame";
}

TEST_F(NativeCallbacksTest, NullRewardKeyChangesNothing) {
    bridge::RewardPurchased(nullptr);
    EXPECT_FALSE(engine::settings().contains(""));
    EXPECT_FALSE(std::filesystem::exists(settingsFile));
}

// What an unreadable Java string arrives as; saving it would put a nameless key on disk.
TEST_F(NativeCallbacksTest, EmptyRewardKeyChangesNothing) {
    bridge::RewardPurchased("");
    EXPECT_FALSE(engine::settings().contains(""));
    EXPECT_FALSE(std::filesystem::exists(settingsFile));
}

TEST_F(NativeCallbacksTest, PauseAndResumeReachTheHandlerAsRequests) {
    std::vector<bool> requests;
    bridge::Pause();  // no handler yet: ignored
    bridge::setPauseResumeHandler([&](bool paused) { requests.push_back(paused); });
    bridge::Pause();
    bridge::Resume();
    EXPECT_EQ(requests, (std::vector<bool>{true, false}));
}

// Catches a call-back run on the caller's (SDK's) thread, and a listener read early.
TEST_F(NativeCallbacksTest, RewardEventsReachTheListenerOnlyWhenTheQueueIsDrained) {
    RewardEventLog listener;
    bridge::VexiloOnRewardADLoaded();
    bridge::VexiloOnRewardAdFailedToLoad();
    bridge::VexiloOnUserEarnedReward();
    Vexilo::setVexiloRewardListener(&listener);
    EXPECT_TRUE(listener.events.empty());
    queue.drain();
    EXPECT_EQ(listener.events, (std::vector<std::string>{"loaded", "failed", "earned"}));
}

TEST_F(NativeCallbacksTest, RewardEventsWithoutAListenerAreIgnored) {
    RewardEventLog listener;
    Vexilo::setVexiloRewardListener(&listener);
    bridge::VexiloOnUserEarnedReward();
    Vexilo::removeVexiloRewardListener();
    queue.drain();
    EXPECT_TRUE(listener.events.empty());

    bridge::setMainThreadQueue(nullptr);
    Vexilo::setVexiloRewardListener(&listener);
    bridge::VexiloOnRewardADLoaded();  // nowhere to go: dropped, not run here
    EXPECT_TRUE(listener.events.empty());
    EXPECT_TRUE(queue.empty());
}
