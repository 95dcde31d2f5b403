// The host calls in from its own threads while a level plays: rewards, pause and
// resume, the ad SDK's reward call-back, and reads of the store. Under the thread
// sanitizer this shows no race; in any build, no reward is lost and the game ends
// the storm running.

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "bridge/NativeCallbacks.h"
#include "core/Globals.h"
#include "core/LevelRouter.h"
#include "engine/app/Director.h"
#include "engine/services/SettingsStore.h"
#include "testkit/Harness.h"
#include "testkit/monkey/Monkey.h"

namespace {

constexpr int kRewards = 400;
constexpr int kPausePairs = 400;
constexpr int kTicks = 3000;

std::string rewardKey(int i) { return "HostReward" + std::to_string(i); }

TEST(HostThreadsDuringPlay, rewardsPausesAndReadsFromOtherThreadsLoseNothing) {
    resetGlobalsForNewRun();
    {
        testkit::Harness game(testkit::wholeGameBoot(1));
        WhichLevel = 7;
        RedirectView(7);
        game.tick();

        std::atomic<bool> go{false};
        std::atomic<int> rewardsDone{0};
        std::thread rewards([&] {
            while (!go) std::this_thread::yield();
            for (int i = 0; i < kRewards; ++i) {
                bridge::RewardPurchased(rewardKey(i).c_str());
                rewardsDone = i + 1;
            }
        });
        std::thread pauses([&] {
            while (!go) std::this_thread::yield();
            for (int i = 0; i < kPausePairs; ++i) {
                bridge::Pause();
                std::this_thread::yield();
                bridge::Resume();
                (void)bridge::ReadSetting("WatchAdLevel7");
                bridge::VexiloOnUserEarnedReward();
            }
        });
        go = true;
        // The main thread plays on: taps down the middle and reads the store each tick.
        int unlocked = 0;
        for (int tick = 0; tick < kTicks || rewardsDone < kRewards; ++tick) {
            if (tick % 20 == 0) game.tap({384, 200.0f + static_cast<float>((tick / 20) % 12) * 100});
            game.tick();
            unlocked += game.settings().getBool("WatchAdLevel7") ? 1 : 0;
        }
        rewards.join();
        pauses.join();
        bridge::Resume();
        game.tick(2);

        EXPECT_FALSE(engine::Director::instance().isPaused()) << "the last word was resume";
        EXPECT_GT(unlocked, 0);
        engine::SettingsStore onDisk(game.settings().filePath());
        for (int i = 0; i < kRewards; ++i) {
            ASSERT_TRUE(game.settings().getBool(rewardKey(i))) << "reward " << i << " lost in memory";
            ASSERT_TRUE(onDisk.getBool(rewardKey(i))) << "reward " << i << " not on disk";
        }
        const double before = game.seconds();
        game.tick(10);
        EXPECT_GT(game.seconds(), before) << "the clock runs after the storm";
    }
    resetGlobalsForNewRun();
}

}  // namespace
