/*
 * Turns the scenes' requests into host calls by two routes: ad requests go to Vexilo, while the
 * app-open ad, rating, exit, vibration, screen names, level text and consent go straight to the
 * class named by AppActivityClassName. The class keeps no state of its own, so what is on screen
 * depends on the order in which scenes call it.
 */
#include "bridge/BridgeClass.h"

#include "bridge/HostCalls.h"
#include "bridge/HostClassPaths.h"
#include "bridge/Vexilo.h"

namespace {

// The defaults describe a method with no parameters and no result. A caller that passes arguments
// must pass the matching signature too, since a mismatch reads as HostNotFound and callHostVoid
// drops that silently.
void callHostActivity(const char* method, const char* signature = "()V",
                      std::vector<bridge::HostArgument> arguments = {}) {
    bridge::callHostVoid(AppActivityClassName, method, signature, std::move(arguments));
}

}  // namespace

void BridgeClass::Show_Admob_FullAd() { Vexilo::showInterstitialAds(); }
void BridgeClass::Show_Reward_Ad() { Vexilo::showRewardAds(); }
void BridgeClass::Hide_Banner_Ad() { Vexilo::hideBannerAds(); }

void BridgeClass::Show_Top_Banner_Ad() {
    // The rectangle is hidden before the banner is requested, so a scene need not call Hide_Box_Ad
    // first.
    Vexilo::hideRectangleBanner();
    Vexilo::showBannerAdsTop();
}

void BridgeClass::Show_Bottom_Banner_Ad() {
    Vexilo::hideRectangleBanner();
    Vexilo::showBannerAdsBottom();
}

void BridgeClass::Show_Box_Ad() { Vexilo::showRectangleBanner(5); }
void BridgeClass::Hide_Box_Ad() { Vexilo::hideRectangleBanner(); }

void BridgeClass::LO_Show_Box_Ad() {
    Vexilo::showRectangleBanner(1);
    Vexilo::hideBannerAds();
    Vexilo::hideIconAd();
}

void BridgeClass::LO_Hide_Box_Ad() { Vexilo::hideRectangleBanner(); }

void BridgeClass::Hide_Banner_Box_Ad() {
    Vexilo::hideRectangleBanner();
    Vexilo::hideBannerAds();
}

void BridgeClass::Hide_Icon_Ad() { Vexilo::hideIconAd(); }
void BridgeClass::Show_Icon_Ad(float x, float y, float width, float height) { Vexilo::showIconAd(x, y, width, height); }
void BridgeClass::Show_Overlay_Ad() { Vexilo::ShowOverlayAD(); }
void BridgeClass::MoreGame() { Vexilo::showMoreApps(); }

void BridgeClass::AppOpenMethod() { callHostActivity("AppOpenMethod"); }
void BridgeClass::RateGame() { callHostActivity("Review_Popup"); }
void BridgeClass::exitGame() { callHostActivity("popup1"); }
void BridgeClass::Vibrate(int amount) { callHostActivity("vibrate", "(I)V", {amount}); }
void BridgeClass::Screen_Name(const std::string& name) {
    callHostActivity("Screen_View_Name", "(Ljava/lang/String;)V", {name});
}

std::string BridgeClass::Show_Level_No(int level) {
    return bridge::callHostText(AppActivityClassName, "Show_Level_call", "(I)Ljava/lang/String;", {level});
}

bool BridgeClass::Get_Consent() {
    // A missing method comes back as "", which isYes turns into false, so a host that cannot
    // answer counts as no consent.
    return bridge::isYes(bridge::callHostText(AppActivityClassName, "CheckConsent", "()Ljava/lang/String;"));
}

float BridgeClass::scaleMyView() {
    Vexilo::getBannerHeight();
    return 1.0f;
}
