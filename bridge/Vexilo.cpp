/*
 * Turns the game's ad requests into named static calls on the host, each with a signature that
 * must match its arguments. Most go through callSdk or askSdk to the SDK bridge class; the
 * analytics event and the level text go to the class in AppActivityClassName instead. Icon
 * rectangles are converted to whole screen pixels on the way. Reward call-backs take no part in
 * this path: only the listener pointer is set and cleared here.
 */
#include "bridge/Vexilo.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <locale>
#include <sstream>

#include "bridge/HostCalls.h"
#include "bridge/HostClassPaths.h"
#include "bridge/VexiloRewardListener.h"
#include "engine/app/Director.h"

namespace {

void callSdk(const char* method, const char* signature = "()V", std::vector<bridge::HostArgument> arguments = {}) {
    bridge::callHostVoid(bridge::hostClassPaths().sdkBridge, method, signature, std::move(arguments));
}

// The host answers such questions with text, not a boolean, hence the String signature and isYes.
bool askSdk(const char* method) {
    return bridge::isYes(bridge::callHostText(bridge::hostClassPaths().sdkBridge, method, "()Ljava/lang/String;"));
}

// Truncation toward zero of a value outside int's range (or NaN) is undefined, and a
// huge design rectangle is an easy caller mistake: pin it to the range first.
int toScreenInt(double value) {
    // NaN compares false with both bounds, so clamp would hand it straight to the cast.
    if (std::isnan(value)) return 0;
    constexpr double lowest = std::numeric_limits<int>::min();
    constexpr double highest = std::numeric_limits<int>::max();
    // With a 32-bit int, 3e9 becomes 2147483647 and -7.9 becomes -7.
    return static_cast<int>(std::clamp(value, lowest, highest));
}

void sendIconRectangle(float x, float y, float width, float height) {
    // From centre to corner: centre (100, 50) with size 40 x 20 gives the origin (80, 40).
    engine::Rect box(x - width / 2, y - height / 2, width, height);
    // Before start-up has made a view, design units are taken as pixels.
    if (const engine::View* view = engine::Director::instance().getView()) box = view->designToScreen(box);
    callSdk("showIconAd", "(IIII)V",
            {toScreenInt(box.origin.x), toScreenInt(box.origin.y), toScreenInt(box.size.width),
             toScreenInt(box.size.height)});
}

}  // namespace

void Vexilo::showBannerAdsTop() { callSdk("bannerAdTop"); }
void Vexilo::showBannerAdsBottom() { callSdk("bannerAdBottom"); }
void Vexilo::hideBannerAds() { callSdk("hideBanner"); }
void Vexilo::showRectangleBanner(rectangleBannerPostion pos) { callSdk("showRectangleBanner", "(I)V", {pos}); }
void Vexilo::hideRectangleBanner() { callSdk("rectangleBannerHide"); }

void Vexilo::showInterstitialAds() { callSdk("interstitialAd"); }
bool Vexilo::isInterstitalADLoaded() { return askSdk("isLoadinterstitialAd"); }
void Vexilo::showRewardAds() { callSdk("RewardVideoAD"); }
void Vexilo::showAppOpenAD() { callSdk("AppOpenAD"); }
void Vexilo::ShowOverlayAD() { callSdk("ShowAlertAD"); }
bool Vexilo::isOverlayADLoaded() { return askSdk("isAlertLoaded"); }
void Vexilo::showMoreApps() { callSdk("moreApps"); }

bool Vexilo::isIconADLoaded() { return askSdk("isIconLoaded"); }
void Vexilo::showIconAd(float x, float y, float width, float height) { sendIconRectangle(x, y, width, height); }
// Hiding uses the same host method as showing, with a box whose size is zero.
void Vexilo::hideIconAd() { sendIconRectangle(0, 0, 0, 0); }

float Vexilo::getBannerHeight() {
    std::istringstream stream(
        bridge::callHostText(bridge::hostClassPaths().sdkBridge, "bannerHeight", "()Ljava/lang/String;"));
    // The host writes "50.5" whatever the phone's language.
    stream.imbue(std::locale::classic());
    float height = 0;
    // Text that does not start with a number fails here; "50.5 px" still reads as 50.5, because
    // extraction stops at the space.
    if (!(stream >> height)) return 0;
    return height;
}

void Vexilo::setFirebaseEvent(const std::string& name) {
    bridge::callHostVoid(AppActivityClassName, "firebaseEvent", "(Ljava/lang/String;)V", {name});
}

std::string Vexilo::Show_Level_No(int level) {
    return bridge::callHostText(AppActivityClassName, "Show_Level_call", "(I)Ljava/lang/String;", {level});
}

// Only the pointer is kept, so a listener must be removed before it is destroyed.
void Vexilo::setVexiloRewardListener(VexiloRewardListener* listener) { vexiloRewardListener = listener; }
void Vexilo::removeVexiloRewardListener() { vexiloRewardListener = nullptr; }
