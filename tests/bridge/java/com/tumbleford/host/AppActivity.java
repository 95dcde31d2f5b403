package com.tumbleford.host;

import com.tumbleford.hosttest.HostRecorder;

/** Stand-in for the host activity: each method records its call. */
public final class AppActivity {
    private AppActivity() {}

    public static void AppOpenMethod() { HostRecorder.record("AppOpenMethod"); }
    public static void Review_Popup() { HostRecorder.record("Review_Popup"); }
    public static void popup1() { HostRecorder.record("popup1"); }
    public static void vibrate(int amount) { HostRecorder.record("vibrate", amount); }
    public static void Screen_View_Name(String name) { HostRecorder.record("Screen_View_Name", name); }
    public static String Show_Level_call(int level) {
        HostRecorder.record("Show_Level_call", level);
        return HostRecorder.answer("Show_Level_call");
    }
    public static String CheckConsent() {
        HostRecorder.record("CheckConsent");
        return HostRecorder.answer("CheckConsent");
    }
    public static void ShareDialog(String fileName) { HostRecorder.record("ShareDialog", fileName); }
    public static void openRateGame() { HostRecorder.record("openRateGame"); }
    public static void openURL(String url) { HostRecorder.record("openURL", url); }
    public static void keyBackPressed() { HostRecorder.record("keyBackPressed"); }
    public static void firebaseEvent(String name) { HostRecorder.record("firebaseEvent", name); }

    public static native void RewardPurchased(String key);
    public static native String ReadSetting(String key);
}
