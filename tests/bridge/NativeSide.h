#pragma once
// What the host's calls into the game reach, for tests with or without a JVM: a
// settings store in a scratch folder and the main-thread queue, all removed again
// with the pause handler and the reward listener when the test ends.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bridge/NativeCallbacks.h"
#include "bridge/Vexilo.h"
#include "bridge/VexiloRewardListener.h"
#include "engine/app/MainThreadQueue.h"
#include "engine/services/Services.h"
#include "engine/services/SettingsStore.h"
#include "tests/bridge/ScratchFolder.h"

// The reward call-backs in the order they arrived.
class RewardEventLog final : public VexiloRewardListener {
public:
    void onRewardAdLoaded() override { events.push_back("loaded"); }
    void onRewardAdFailedToLoad() override { events.push_back("failed"); }
    void onUserEarnedReward() override { events.push_back("earned"); }
    std::vector<std::string> events;
};

class NativeSide {
protected:
    // Call from SetUp.
    void installNativeSide() {
        folder = freshScratchFolder();
        settingsFile = (folder / "settings.txt").string();
        engine::Services services;
        services.settings = std::make_shared<engine::SettingsStore>(settingsFile);
        engine::installServices(services);
        bridge::setMainThreadQueue(&queue);
    }
    // Call from TearDown.
    void removeNativeSide() {
        bridge::setMainThreadQueue(nullptr);
        bridge::setPauseResumeHandler(nullptr);
        Vexilo::removeVexiloRewardListener();
        engine::installServices({});
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;
    std::string settingsFile;
    engine::MainThreadQueue queue;
};
