#pragma once
// The scenes' face on the host: ads (through Vexilo), consent, rating, vibration,
// analytics and the app-open ad. Main thread only.

#include <string>

class BridgeClass {
public:
    static void Show_Admob_FullAd();
    static void Show_Reward_Ad();
    static void Hide_Banner_Ad();
    static void Show_Top_Banner_Ad();
    static void Show_Bottom_Banner_Ad();
    static void Show_Box_Ad();
    static void Hide_Box_Ad();
    static void LO_Show_Box_Ad();
    static void LO_Hide_Box_Ad();
    static void Hide_Banner_Box_Ad();
    static void Hide_Icon_Ad();
    static void Show_Icon_Ad(float x, float y, float width, float height);
    static void Show_Overlay_Ad();
    static void MoreGame();

    static void AppOpenMethod();
    static void RateGame();
    static void exitGame();
    static void Vibrate(int amount);
    static void Screen_Name(const std::string& name);
    static std::string Show_Level_No(int level);
    // True only when the host answers exactly "YES".
    static bool Get_Consent();
    // Asks the SDK for its banner height but keeps the view at scale 1.
    static float scaleMyView();
};
