package com.vexilo.sdk;

import com.tumbleford.hosttest.HostRecorder;

/** Stand-in for the ad SDK's bridge class. */
public final class VexiloBridge {
    private VexiloBridge() {}

    public static void bannerAdTop() { HostRecorder.record("bannerAdTop"); }
    public static void bannerAdBottom() { HostRecorder.record("bannerAdBottom"); }
    public static void hideBanner() { HostRecorder.record("hideBanner"); }
    public static void showRectangleBanner(int position) { HostRecorder.record("showRectangleBanner", position); }
    public static void rectangleBannerHide() { HostRecorder.record("rectangleBannerHide"); }
    public static void interstitialAd() { HostRecorder.record("interstitialAd"); }
    public static String isLoadinterstitialAd() {
        HostRecorder.record("isLoadinterstitialAd");
        return HostRecorder.answer("isLoadinterstitialAd");
    }
    public static void RewardVideoAD() { HostRecorder.record("RewardVideoAD"); }
    public static void AppOpenAD() { HostRecorder.record("AppOpenAD"); }
    public static void ShowAlertAD() { HostRecorder.record("ShowAlertAD"); }
    public static String isAlertLoaded() {
        HostRecorder.record("isAlertLoaded");
        return HostRecorder.answer("isAlertLoaded");
    }
    public static void moreApps() { HostRecorder.record("moreApps"); }
    public static String isIconLoaded() {
        HostRecorder.record("isIconLoaded");
        return HostRecorder.answer("isIconLoaded");
    }
    public static void showIconAd(int x, int y, int width, int height) {
        HostRecorder.record("showIconAd", x, y, width, height);
    }
    public static String bannerHeight() {
        HostRecorder.record("bannerHeight");
        return HostRecorder.answer("bannerHeight");
    }
}
