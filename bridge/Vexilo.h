#pragma once
// The game's face on the ad SDK: banners, rectangle, interstitial, rewarded, app-open,
// overlay and icon ads, the more-apps page and analytics events. Main thread only.

#include <string>

class VexiloRewardListener;

class Vexilo {
public:
    // Passed to the SDK unchanged; the game uses 5 (loading screen, exit popup) and 1.
    using rectangleBannerPostion = int;

    static void showBannerAdsTop();
    static void showBannerAdsBottom();
    static void hideBannerAds();
    static void showRectangleBanner(rectangleBannerPostion pos);
    static void hideRectangleBanner();

    static void showInterstitialAds();
    static bool isInterstitalADLoaded();
    static void showRewardAds();
    static void showAppOpenAD();
    static void ShowOverlayAD();
    static bool isOverlayADLoaded();
    static void showMoreApps();

    static bool isIconADLoaded();
    // (x, y) is the centre of the icon in design units, as for any widget; the SDK
    // gets its box in the view's pixels (y up), each value truncated toward zero.
    static void showIconAd(float x, float y, float width, float height);
    static void hideIconAd();

    // The host's banner height read as a number; 0 when it is not one.
    static float getBannerHeight();

    static void setFirebaseEvent(const std::string& name);
    static std::string Show_Level_No(int level);

    static void setVexiloRewardListener(VexiloRewardListener* listener);
    static void removeVexiloRewardListener();
};
