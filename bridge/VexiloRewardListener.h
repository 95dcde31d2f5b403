#pragma once
// What the ad SDK's rewarded-video call-backs are forwarded to, and the one
// registered listener. Call-backs reach it on the main thread only.

class VexiloRewardListener {
public:
    virtual ~VexiloRewardListener() = default;
    virtual void onRewardAdLoaded() = 0;
    virtual void onRewardAdFailedToLoad() = 0;
    virtual void onUserEarnedReward() = 0;
};

// Not owned; null when nothing is registered. Main thread only.
extern VexiloRewardListener* vexiloRewardListener;
