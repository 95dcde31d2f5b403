#pragma once
// The desktop's host: answers the game's host and ad SDK calls from its settings,
// says on the console what a phone would have shown, and lets the player finish a
// rewarded video by hand so that the locked-level path can be played.

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "bridge/HostChannel.h"
#include "platform/desktop/DesktopHostSettings.h"

namespace shell {

class DesktopHostChannel final : public bridge::HostChannel {
public:
    // Game seconds since start-up; decides when the interstitial has "loaded".
    using GameClock = std::function<double()>;

    DesktopHostChannel(DesktopHostSettings settings, GameClock clock);

    bridge::HostResult callStatic(const bridge::HostCall& call) override;

    // The player watched the requested rewarded video to the end: the reward is
    // granted the way the phone's host grants it. False (and a log line) when no
    // video was asked for.
    bool grantReward();
    // The settings key a grant would set, while a video is showing.
    std::optional<std::string> pendingRewardKey() const;
    const DesktopHostSettings& settings() const { return settings_; }

private:
    struct PendingReward {
        std::string key;
        // Asked through the SDK, which also reports the reward to its own listener.
        bool throughSdk = false;
    };

    // Logs a query's answer when it differs from the last one given.
    void noteAnswer(const bridge::HostCall& call, const std::string& answer);
    bridge::HostResult answerText(const bridge::HostCall& call, const std::string& text);
    bool interstitialLoaded() const;

    const DesktopHostSettings settings_;
    const GameClock clock_;
    mutable std::mutex mutex_;
    std::optional<PendingReward> pendingReward_;
    // The queries repeat every second: each is logged only when its answer changes.
    std::map<std::string, std::string> lastAnswers_;
};

// Reads the settings at settingsPath (defaults when absent) and installs the channel.
std::shared_ptr<DesktopHostChannel> installDesktopHost(const std::string& settingsPath,
                                                       DesktopHostChannel::GameClock clock);

}  // namespace shell
