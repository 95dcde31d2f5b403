/*
 * Forwards each request to one static host method, the two ads to the ad activity and the rest to
 * the class in AppActivityClassName, while checkReward asks the settings store instead.
 */
#include "bridge/demoClass.h"

#include "bridge/HostCalls.h"
#include "bridge/HostClassPaths.h"
#include "engine/services/Services.h"

void demoClass::openRateGame() { bridge::callHostVoid(AppActivityClassName, "openRateGame", "()V"); }

void demoClass::openURL(const std::string& url) {
    bridge::callHostVoid(AppActivityClassName, "openURL", "(Ljava/lang/String;)V", {url});
}

void demoClass::keyBackPressed() { bridge::callHostVoid(AppActivityClassName, "keyBackPressed", "()V"); }

void demoClass::ShowRewardVideo(const std::string& key) {
    bridge::callHostVoid(bridge::hostClassPaths().adActivity, "ShowRewardAd", "(Ljava/lang/String;)V", {key});
}

void demoClass::ShowFullScreenAd() {
    bridge::callHostVoid(bridge::hostClassPaths().adActivity, "ShowFullScreenAd", "()V");
}

// A key never written reads as false. The flag is not cleared by reading, so it stays true until
// something else resets it.
bool demoClass::checkReward(const std::string& key) { return engine::settings().getBool(key, false); }
