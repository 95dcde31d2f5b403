package com.vexilo.sdk;

/** Stand-in for the SDK's rewarded-video class: it only calls the game back. */
public final class VexiloRewardedAdmob {
    private VexiloRewardedAdmob() {}

    public static native void VexiloOnRewardADLoaded();
    public static native void VexiloOnRewardAdFailedToLoad();
    public static native void VexiloOnUserEarnedReward();
}
