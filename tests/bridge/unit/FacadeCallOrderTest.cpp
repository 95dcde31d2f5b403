// Each facade operation must reach the host as exactly these calls, in this order:
// the ad SDK and the host match methods by name and signature only.
#include <functional>
#include <string>
#include <vector>

#include "RecordingHostFixture.h"
#include "bridge/BridgeClass.h"
#include "bridge/Connectivity.h"
#include "bridge/Vexilo.h"
#include "bridge/demoClass.h"

namespace {

using bridge::HostArgument;
using bridge::HostCall;

// Expected class paths come from the bridge's own defaults, so the table checks which class a call
// goes to, not how its path is spelled.
const std::string activity = bridge::defaultAppActivityClassPath;
const std::string adActivity = bridge::HostClassPaths{}.adActivity;
const std::string sdk = bridge::HostClassPaths{}.sdkBridge;

HostCall sdkCall(const char* method, const char* signature = "()V", std::vector<HostArgument> arguments = {}) {
    return {sdk, method, signature, std::move(arguments)};
}
HostCall activityCall(const char* method, const char* signature = "()V", std::vector<HostArgument> arguments = {}) {
    return {activity, method, signature, std::move(arguments)};
}
HostCall adCall(const char* method, const char* signature = "()V", std::vector<HostArgument> arguments = {}) {
    return {adActivity, method, signature, std::move(arguments)};
}

// Hiding the icon ad is expected as a showIconAd call with an all-zero rectangle, not as a
// separate hide method.
const HostCall iconHidden = sdkCall("showIconAd", "(IIII)V", {0, 0, 0, 0});
constexpr const char* textResult = "()Ljava/lang/String;";

// One row of the table. The std::function lets plain static functions and lambdas with fixed
// arguments stand side by side, and any return value is dropped. The expected calls must agree in
// class, method, signature, arguments and order; the name only labels a failure.
struct FacadeCase {
    const char* name;
    std::function<void()> operation;
    std::vector<HostCall> expected;
};

// Three tests walk this table: one compares the calls, the other two only run the operations with
// parts of the host missing or with no host at all. An expectation inside a row, such as
// scaleMyView returning 1, therefore has to hold in all three.
const std::vector<FacadeCase>& facadeCases() {
    // Similar operations are not interchangeable. BridgeClass::Show_Top_Banner_Ad hides the
    // rectangle banner before it shows the top one, while Vexilo::showBannerAdsTop sends
    // bannerAdTop alone. LO_Show_Box_Ad must give showRectangleBanner with 1, then hideBanner,
    // then the zero icon rectangle, whereas Show_Box_Ad gives a single call with 5. Vibrate(-40)
    // expects -40, so a negative value must pass through unclamped.
    static const std::vector<FacadeCase> cases = {
        {"Show_Top_Banner_Ad", BridgeClass::Show_Top_Banner_Ad,
         {sdkCall("rectangleBannerHide"), sdkCall("bannerAdTop")}},
        {"Show_Bottom_Banner_Ad", BridgeClass::Show_Bottom_Banner_Ad,
         {sdkCall("rectangleBannerHide"), sdkCall("bannerAdBottom")}},
        {"Hide_Box_Ad", BridgeClass::Hide_Box_Ad, {sdkCall("rectangleBannerHide")}},
        {"LO_Hide_Box_Ad", BridgeClass::LO_Hide_Box_Ad, {sdkCall("rectangleBannerHide")}},
        {"Show_Box_Ad", BridgeClass::Show_Box_Ad, {sdkCall("showRectangleBanner", "(I)V", {5})}},
        {"LO_Show_Box_Ad", BridgeClass::LO_Show_Box_Ad,
         {sdkCall("showRectangleBanner", "(I)V", {1}), sdkCall("hideBanner"), iconHidden}},
        {"Hide_Banner_Box_Ad", BridgeClass::Hide_Banner_Box_Ad,
         {sdkCall("rectangleBannerHide"), sdkCall("hideBanner")}},
        {"Hide_Banner_Ad", BridgeClass::Hide_Banner_Ad, {sdkCall("hideBanner")}},
        {"Show_Admob_FullAd", BridgeClass::Show_Admob_FullAd, {sdkCall("interstitialAd")}},
        {"Show_Reward_Ad", BridgeClass::Show_Reward_Ad, {sdkCall("RewardVideoAD")}},
        {"MoreGame", BridgeClass::MoreGame, {sdkCall("moreApps")}},
        {"Show_Overlay_Ad", BridgeClass::Show_Overlay_Ad, {sdkCall("ShowAlertAD")}},
        {"Hide_Icon_Ad", BridgeClass::Hide_Icon_Ad, {iconHidden}},
        {"scaleMyView", [] { EXPECT_EQ(BridgeClass::scaleMyView(), 1.0f); }, {sdkCall("bannerHeight", textResult)}},
        {"AppOpenMethod", BridgeClass::AppOpenMethod, {activityCall("AppOpenMethod")}},
        {"RateGame", BridgeClass::RateGame, {activityCall("Review_Popup")}},
        {"exitGame", BridgeClass::exitGame, {activityCall("popup1")}},
        {"Vibrate", [] { BridgeClass::Vibrate(-40); }, {activityCall("vibrate", "(I)V", {-40})}},
        {"Screen_Name", [] { BridgeClass::Screen_Name("Home"); },
         {activityCall("Screen_View_Name", "(Ljava/lang/String;)V", {std::string("Home")})}},
        {"BridgeClass::Show_Level_No", [] { BridgeClass::Show_Level_No(7); },
         {activityCall("Show_Level_call", "(I)Ljava/lang/String;", {7})}},
        {"Get_Consent", [] { BridgeClass::Get_Consent(); }, {activityCall("CheckConsent", textResult)}},
        {"openRateGame", demoClass::openRateGame, {activityCall("openRateGame")}},
        {"openURL", [] { demoClass::openURL("https://example.org/a?b=c"); },
         {activityCall("openURL", "(Ljava/lang/String;)V", {std::string("https://example.org/a?b=c")})}},
        {"keyBackPressed", demoClass::keyBackPressed, {activityCall("keyBackPressed")}},
        {"ShowRewardVideo", [] { demoClass::ShowRewardVideo("WatchAdLevel4"); },
         {adCall("ShowRewardAd", "(Ljava/lang/String;)V", {std::string("WatchAdLevel4")})}},
        {"ShowFullScreenAd", demoClass::ShowFullScreenAd, {adCall("ShowFullScreenAd")}},
        {"showBannerAdsTop", Vexilo::showBannerAdsTop, {sdkCall("bannerAdTop")}},
        {"showBannerAdsBottom", Vexilo::showBannerAdsBottom, {sdkCall("bannerAdBottom")}},
        {"showAppOpenAD", Vexilo::showAppOpenAD, {sdkCall("AppOpenAD")}},
        {"isInterstitalADLoaded", [] { Vexilo::isInterstitalADLoaded(); }, {sdkCall("isLoadinterstitialAd", textResult)}},
        {"isOverlayADLoaded", [] { Vexilo::isOverlayADLoaded(); }, {sdkCall("isAlertLoaded", textResult)}},
        {"isIconADLoaded", [] { Vexilo::isIconADLoaded(); }, {sdkCall("isIconLoaded", textResult)}},
        {"setFirebaseEvent", [] { Vexilo::setFirebaseEvent("Below60"); },
         {activityCall("firebaseEvent", "(Ljava/lang/String;)V", {std::string("Below60")})}},
        {"Vexilo::Show_Level_No", [] { Vexilo::Show_Level_No(3); },
         {activityCall("Show_Level_call", "(I)Ljava/lang/String;", {3})}},
        {"connectivity query", [] { bridge::isConnectedToInternet(); },
         {{bridge::HostClassPaths{}.connectivity, "isConnectedToInternet", "()Z", {}}}},
    };
    return cases;
}

}  // namespace

class FacadeCallOrderTest : public RecordingHostTest {};

TEST_F(FacadeCallOrderTest, EachOperationMakesExactlyItsHostCallsInOrder) {
    for (const FacadeCase& facadeCase : facadeCases()) {
        // The recorder adds up calls, so without this each row would also be compared with the
        // calls of the rows before it.
        host->clearCalls();
        facadeCase.operation();
        // EXPECT rather than ASSERT, so one wrong row does not hide the rows after it.
        EXPECT_EQ(host->calls(), facadeCase.expected) << facadeCase.name;
    }
}

// The router and the menu screens rely on this pair leaving exactly one banner up.
TEST_F(FacadeCallOrderTest, RoutingPairEmitsHideTopHide) {
    // The second hide is expected even though the first call already sent one: the facade must not
    // drop it as a repeat.
    BridgeClass::Show_Top_Banner_Ad();
    BridgeClass::Hide_Box_Ad();
    EXPECT_EQ(host->methodNames(), (std::vector<std::string>{"rectangleBannerHide", "bannerAdTop", "rectangleBannerHide"}));
}

TEST_F(FacadeCallOrderTest, HostActivityCallsFollowAppActivityClassName) {
    // Set just before the call, so the facade has to read the class name at call time and not keep
    // an earlier copy.
    AppActivityClassName = "org/other/MainActivity";
    BridgeClass::RateGame();
    // ASSERT stops the test here when nothing was recorded; indexing the empty list on the next
    // line would be undefined.
    ASSERT_EQ(host->calls().size(), 1u);
    EXPECT_EQ(host->calls()[0].classPath, "org/other/MainActivity");
}

TEST_F(FacadeCallOrderTest, MissingMethodsAndClassesDoNothingAndAnswerNo) {
    // Positive answers are scripted first, so a negative result below can only come from the
    // method or class being missing, not from an answer nobody set.
    host->answerText("CheckConsent", "YES");
    host->answerText("Show_Level_call", "level text");
    host->answerText("bannerHeight", "50");
    host->answerText("isLoadinterstitialAd", "YES");
    host->markMissing("CheckConsent");
    host->markMissing("Show_Level_call");
    host->markMissing("bannerHeight");
    // Takes away every SDK method at once. That covers isLoadinterstitialAd, which still has a YES
    // scripted and is not marked missing by itself.
    host->markClassMissing(sdk);
    host->markClassMissing(bridge::HostClassPaths{}.connectivity);

    // Each kind of result has its own fallback: false for a yes/no query, empty text, a height of
    // 0, and nullopt for connectivity, where false would mean offline.
    EXPECT_FALSE(BridgeClass::Get_Consent());
    EXPECT_EQ(BridgeClass::Show_Level_No(2), "");
    EXPECT_EQ(Vexilo::getBannerHeight(), 0.0f);
    EXPECT_FALSE(Vexilo::isInterstitalADLoaded());
    EXPECT_EQ(bridge::isConnectedToInternet(), std::nullopt);
    // Every operation still runs to the end with nothing to talk to.
    for (const FacadeCase& facadeCase : facadeCases()) facadeCase.operation();
}

TEST(NoHostTest, EveryOperationIsHarmlessWithTheDefaultChannel) {
    // A plain TEST without the recording fixture: null selects the default channel, and there are
    // no recorded calls to compare. What counts is that each operation returns and that the
    // queries give the same fallbacks as with a missing method.
    bridge::setHostChannel(nullptr);
    for (const FacadeCase& facadeCase : facadeCases()) facadeCase.operation();
    EXPECT_FALSE(BridgeClass::Get_Consent());
    EXPECT_EQ(Vexilo::Show_Level_No(1), "");
    EXPECT_EQ(bridge::isConnectedToInternet(), std::nullopt);
}
