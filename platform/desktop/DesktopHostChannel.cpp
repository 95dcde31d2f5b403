/*
 * Answers the game's host calls on the desktop, without a phone. callStatic first matches name and
 * signature against a table, then answers queries from the settings and logs the remaining calls
 * on the console. A rewarded-video request is also stored as the pending reward, which grantReward
 * later takes and reports through the bridge callbacks. settings_ and clock_ are const and read
 * without a lock; the mutex guards the pending reward and the last answers.
 */
#include "platform/desktop/DesktopHostChannel.h"

#include <array>
#include <string_view>
#include <utility>
#include <variant>

#include "bridge/NativeCallbacks.h"
#include "engine/services/Log.h"
#include "platform/desktop/DesktopInput.h"

namespace shell {
namespace {

using bridge::HostCall;
using bridge::HostNoValue;
using bridge::HostNotFound;
using bridge::HostResult;

// Set by the phone's host when the SDK's rewarded video ends; the level screen waits for it.
constexpr const char* kSdkRewardKey = "WatchAdShowSuccessFully";

struct KnownMethod {
    std::string_view name;
    std::string_view signature;
};

// Every host and SDK method the game calls. The phone finds a method by name and
// signature; matching both here makes a facade typo show up on the desktop too.
constexpr std::array kKnownMethods = {
    KnownMethod{"AppOpenMethod", "()V"},
    KnownMethod{"Review_Popup", "()V"},
    KnownMethod{"popup1", "()V"},
    KnownMethod{"vibrate", "(I)V"},
    KnownMethod{"Screen_View_Name", "(Ljava/lang/String;)V"},
    KnownMethod{"Show_Level_call", "(I)Ljava/lang/String;"},
    KnownMethod{"CheckConsent", "()Ljava/lang/String;"},
    KnownMethod{"ShareDialog", "(Ljava/lang/String;)V"},
    KnownMethod{"openRateGame", "()V"},
    KnownMethod{"openURL", "(Ljava/lang/String;)V"},
    KnownMethod{"keyBackPressed", "()V"},
    KnownMethod{"firebaseEvent", "(Ljava/lang/String;)V"},
    KnownMethod{"ShowRewardAd", "(Ljava/lang/String;)V"},
    KnownMethod{"ShowFullScreenAd", "()V"},
    KnownMethod{"isConnectedToInternet", "()Z"},
    KnownMethod{"bannerAdTop", "()V"},
    KnownMethod{"bannerAdBottom", "()V"},
    KnownMethod{"hideBanner", "()V"},
    KnownMethod{"showRectangleBanner", "(I)V"},
    KnownMethod{"rectangleBannerHide", "()V"},
    KnownMethod{"interstitialAd", "()V"},
    KnownMethod{"isLoadinterstitialAd", "()Ljava/lang/String;"},
    KnownMethod{"RewardVideoAD", "()V"},
    KnownMethod{"AppOpenAD", "()V"},
    KnownMethod{"ShowAlertAD", "()V"},
    KnownMethod{"isAlertLoaded", "()Ljava/lang/String;"},
    KnownMethod{"moreApps", "()V"},
    KnownMethod{"isIconLoaded", "()Ljava/lang/String;"},
    KnownMethod{"showIconAd", "(IIII)V"},
    KnownMethod{"bannerHeight", "()Ljava/lang/String;"},
};

// Looks up by name alone, so the caller can tell an unknown name from a wrong signature; this
// works because no name appears twice in the table. The result points into the table, or is null.
const KnownMethod* knownMethod(std::string_view name) {
    for (const KnownMethod& method : kKnownMethods)
        if (method.name == name) return &method;
    return nullptr;
}

// "showIconAd(1, 2, 3, 4)", the way a reader of the console thinks of the call.
std::string shortForm(const HostCall& call) {
    std::string text = call.method + "(";
    for (std::size_t index = 0; index < call.arguments.size(); ++index) {
        if (index > 0) text += ", ";
        if (const int* number = std::get_if<int>(&call.arguments[index]))
            text += std::to_string(*number);
        else
            text += '"' + std::get<std::string>(call.arguments[index]) + '"';
    }
    return text + ")";
}

// The first text argument, skipping numbers, or an empty string when there is none; the reward
// branch takes its key from here.
std::string firstText(const HostCall& call) {
    for (const bridge::HostArgument& argument : call.arguments)
        if (const std::string* text = std::get_if<std::string>(&argument)) return *text;
    return {};
}

const char* yesOrNo(bool value) { return value ? "YES" : "NO"; }

}  // namespace

DesktopHostChannel::DesktopHostChannel(DesktopHostSettings settings, GameClock clock)
    : settings_(std::move(settings)), clock_(std::move(clock)) {}

// Without a configured time the ad never loads. With 30 set, the answer is no at 29.9 seconds and
// yes from 30 on. A missing clock counts as 0, so only a time of 0 or less would then be loaded.
bool DesktopHostChannel::interstitialLoaded() const {
    if (!settings_.interstitialLoadedAfter) return false;
    const double now = clock_ ? clock_() : 0.0;
    return now >= *settings_.interstitialLoadedAfter;
}

void DesktopHostChannel::noteAnswer(const HostCall& call, const std::string& answer) {
    std::lock_guard lock(mutex_);
    // try_emplace inserts only for a new method, so first is true on the first answer, which is
    // logged even though the stored text already equals it. The key is the method name without
    // arguments: the answers YES, YES, NO log two lines.
    auto [last, first] = lastAnswers_.try_emplace(call.method, answer);
    if (!first && last->second == answer) return;
    last->second = answer;
    engine::log("desktop host: %s answers %s", shortForm(call).c_str(), answer.c_str());
}

HostResult DesktopHostChannel::answerText(const HostCall& call, const std::string& text) {
    // Quoted for the log only, so an empty answer is still visible there; the game receives the
    // bare text.
    noteAnswer(call, '"' + text + '"');
    return text;
}

HostResult DesktopHostChannel::callStatic(const HostCall& call) {
    const KnownMethod* method = knownMethod(call.method);
    if (!method) {
        engine::logOnce("desktop host unknown:" + call.method, "desktop host: %s is no host method, not called",
                        bridge::describeHostCall(call).c_str());
        return HostNotFound{};
    }
    // For example, vibrate with ()V is refused, as the table has (I)V. The class path takes no
    // part in the match.
    if (method->signature != call.signature) {
        engine::logOnce("desktop host signature:" + call.method + call.signature,
                        "desktop host: %s has the signature %s on the phone, not called",
                        bridge::describeHostCall(call).c_str(), std::string(method->signature).c_str());
        return HostNotFound{};
    }
    const std::string& name = call.method;

    // Queries: answered from the settings.
    if (name == "CheckConsent") return answerText(call, yesOrNo(settings_.consent));
    if (name == "isLoadinterstitialAd") return answerText(call, yesOrNo(interstitialLoaded()));
    if (name == "isAlertLoaded") return answerText(call, yesOrNo(settings_.overlayLoaded));
    if (name == "isIconLoaded") return answerText(call, yesOrNo(settings_.iconLoaded));
    if (name == "bannerHeight") return answerText(call, settings_.bannerHeight);
    if (name == "Show_Level_call") return answerText(call, "");
    if (name == "isConnectedToInternet") {
        // Three states: unset acts like a phone without the class and gives HostNotFound, while
        // true and false are real answers.
        if (!settings_.connected) {
            engine::logOnce("desktop host connectivity", "desktop host: no connectivity class, query not made");
            return HostNotFound{};
        }
        noteAnswer(call, *settings_.connected ? "true" : "false");
        return *settings_.connected;
    }

    // Everything else is something a phone would show or do: said on the console.
    const std::string described = shortForm(call);
    if (name == "interstitialAd" || name == "ShowFullScreenAd") {
        engine::log("desktop host: %s: %s", described.c_str(),
                    interstitialLoaded() ? "full-screen ad shown" : "no full-screen ad loaded yet, nothing shown");
    } else if (name == "RewardVideoAD" || name == "ShowRewardAd") {
        const bool throughSdk = name == "RewardVideoAD";
        // RewardVideoAD has no parameters, so its key is fixed; ShowRewardAd passes the key as its
        // text argument.
        const std::string key = throughSdk ? kSdkRewardKey : firstText(call);
        // An empty key returns before the store, so an earlier pending reward stays as it was.
        if (key.empty()) {
            engine::log("desktop host: %s: no reward key, no video shown", described.c_str());
            return HostNoValue{};
        }
        {
            std::lock_guard lock(mutex_);
            // Only one video can be pending: a newer request replaces the older one, whose reward
            // can no longer be granted.
            pendingReward_ = PendingReward{key, throughSdk};
        }
        engine::log("desktop host: %s: rewarded video showing; press %s to watch it to the end", described.c_str(),
                    kRewardKeyName);
    } else {
        engine::log("desktop host: %s", described.c_str());
    }
    return HostNoValue{};
}

bool DesktopHostChannel::grantReward() {
    std::optional<PendingReward> reward;
    {
        std::lock_guard lock(mutex_);
        // Taken and cleared in one step under the lock, so one request grants one reward even if
        // grantReward is called twice. The lock is released before the callbacks run, because the
        // mutex is not recursive and the game may call the host again from them.
        reward = std::exchange(pendingReward_, std::nullopt);
    }
    if (!reward) {
        engine::log("desktop host: no rewarded video is showing, nothing granted");
        return false;
    }
    engine::log("desktop host: rewarded video watched to the end, %s granted", reward->key.c_str());
    // The same doors the phone's host and SDK use, so the game cannot tell the difference.
    bridge::RewardPurchased(reward->key.c_str());
    if (reward->throughSdk) bridge::VexiloOnUserEarnedReward();
    return true;
}

std::optional<std::string> DesktopHostChannel::pendingRewardKey() const {
    std::lock_guard lock(mutex_);
    if (!pendingReward_) return std::nullopt;
    return pendingReward_->key;
}

std::shared_ptr<DesktopHostChannel> installDesktopHost(const std::string& settingsPath,
                                                       DesktopHostChannel::GameClock clock) {
    auto channel = std::make_shared<DesktopHostChannel>(loadDesktopHostSettings(settingsPath), std::move(clock));
    // The same object goes to the bridge and to the caller, so a grant made through the returned
    // pointer sees the requests that came in through the bridge.
    bridge::setHostChannel(channel);
    return channel;
}

}  // namespace shell
