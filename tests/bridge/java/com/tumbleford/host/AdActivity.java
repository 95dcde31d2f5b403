package com.tumbleford.host;

import com.tumbleford.hosttest.HostRecorder;

/** Stand-in for the ad activity. */
public final class AdActivity {
    private AdActivity() {}

    public static void ShowRewardAd(String key) { HostRecorder.record("ShowRewardAd", key); }
    public static void ShowFullScreenAd() { HostRecorder.record("ShowFullScreenAd"); }

    public static native void Pause();
    public static native void Resume();
}
