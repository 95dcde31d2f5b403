// The native methods the host and the ad SDK call. Their names follow the JNI
// naming rule for the class paths in bridge/HostClassPaths.h.

#include <jni.h>

#include <memory>
#include <optional>
#include <string>

#include "bridge/HostClassPaths.h"
#include "bridge/NativeCallbacks.h"
#include "core/NativeEntry.h"
#include "game/GameWiring.h"
#include "platform/android/JniEnvironment.h"
#include "platform/android/JniHostChannel.h"

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    wireGame();
    tumblefordLibraryLoaded();
    // Found here, on the loading Java thread, because only it sees the app's classes.
    auto channel = std::make_shared<android_shell::JniHostChannel>(vm);
    const bridge::HostClassPaths& paths = bridge::hostClassPaths();
    channel->preloadClasses({AppActivityClassName, paths.adActivity, paths.connectivity, paths.sdkBridge});
    bridge::setHostChannel(channel);
    return JNI_VERSION_1_6;
}

JNIEXPORT void JNICALL Java_com_tumbleford_host_AdActivity_Pause(JNIEnv*, jclass) { bridge::Pause(); }

JNIEXPORT void JNICALL Java_com_tumbleford_host_AdActivity_Resume(JNIEnv*, jclass) { bridge::Resume(); }

// Declared static or not on the Java side: the second argument is unused either way.
JNIEXPORT void JNICALL Java_com_tumbleford_host_AppActivity_RewardPurchased(JNIEnv* env, jobject, jstring key) {
    if (!key) {
        bridge::RewardPurchased(nullptr);
        return;
    }
    std::string text = android_shell::javaStringToUtf8(env, key);
    bridge::RewardPurchased(text.c_str());
}

// The host reads the keys the game keeps for it; null for a key that is not set.
JNIEXPORT jstring JNICALL Java_com_tumbleford_host_AppActivity_ReadSetting(JNIEnv* env, jobject, jstring key) {
    if (!key) return nullptr;
    const std::optional<std::string> value = bridge::ReadSetting(android_shell::javaStringToUtf8(env, key).c_str());
    if (!value) return nullptr;
    return android_shell::newJavaString(env, *value);
}

JNIEXPORT void JNICALL Java_com_vexilo_sdk_VexiloRewardedAdmob_VexiloOnRewardADLoaded(JNIEnv*, jclass) {
    bridge::VexiloOnRewardADLoaded();
}

JNIEXPORT void JNICALL Java_com_vexilo_sdk_VexiloRewardedAdmob_VexiloOnRewardAdFailedToLoad(JNIEnv*, jclass) {
    bridge::VexiloOnRewardAdFailedToLoad();
}

JNIEXPORT void JNICALL Java_com_vexilo_sdk_VexiloRewardedAdmob_VexiloOnUserEarnedReward(JNIEnv*, jclass) {
    bridge::VexiloOnUserEarnedReward();
}

}  // extern "C"
