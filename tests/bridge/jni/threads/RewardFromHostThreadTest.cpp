// The host grants rewards from a Java thread of its own while the game's main
// thread runs frames and reads the store: each reward must be on disk when the
// host's call returns, with no data race (this binary also runs under TSan).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "../support/JvmSession.h"
#include "bridge/NativeCallbacks.h"
#include "engine/app/MainThreadQueue.h"
#include "engine/services/Services.h"
#include "platform/android/JniEnvironment.h"
#include "tests/bridge/ScratchFolder.h"

namespace {

constexpr const char* driver = "com/tumbleford/hosttest/NativeDriver";
std::string settingsFile;

jboolean JNICALL savedOnDisk(JNIEnv* env, jclass, jstring key) {
    return engine::SettingsStore(settingsFile).getBool(android_shell::javaStringToUtf8(env, key)) ? JNI_TRUE
                                                                                                   : JNI_FALSE;
}

void JNICALL forget(JNIEnv* env, jclass, jstring key) {
    engine::settings().setBool(android_shell::javaStringToUtf8(env, key), false);
    engine::settings().flush();
}

bool registerDriverNatives() {
    JNIEnv* env = jvmtest::env();
    jclass owner = env->FindClass(driver);
    if (!owner) return false;
    JNINativeMethod methods[] = {
        {const_cast<char*>("savedOnDisk"), const_cast<char*>("(Ljava/lang/String;)Z"),
         reinterpret_cast<void*>(&savedOnDisk)},
        {const_cast<char*>("forget"), const_cast<char*>("(Ljava/lang/String;)V"), reinterpret_cast<void*>(&forget)},
    };
    bool registered = env->RegisterNatives(owner, methods, 2) == JNI_OK;
    env->DeleteLocalRef(owner);
    return registered;
}

}  // namespace

TEST(RewardFromHostThreadTest, TenThousandRewardsAreEachOnDiskWhenTheHostsCallReturns) {
    ASSERT_NE(jvmtest::env(), nullptr);
    std::filesystem::path folder = freshScratchFolder();
    settingsFile = (folder / "settings.txt").string();
    engine::Services services;
    services.settings = std::make_shared<engine::SettingsStore>(settingsFile);
    engine::installServices(services);
    engine::MainThreadQueue queue;
    bridge::setMainThreadQueue(&queue);
    ASSERT_TRUE(registerDriverNatives());

    JNIEnv* env = jvmtest::env();
    jclass owner = env->FindClass(driver);
    jmethodID start = env->GetStaticMethodID(owner, "startRewards", "(II)Ljava/lang/Thread;");
    // Every tenth reward is forgotten first, so the check after it sees this grant only.
    jobject rewardThread = env->CallStaticObjectMethod(owner, start, 10000, 10);
    ASSERT_FALSE(env->ExceptionCheck());
    ASSERT_NE(rewardThread, nullptr);

    // The game's frames: drain the queue and read every level flag, as the level
    // screen does, until the host thread is done.
    int frames = 0;
    int result = -1;
    while ((result = jvmtest::callInt(driver, "rewardFailures", "()I")) == -1) {
        queue.drain();
        for (int level = 1; level <= 10; ++level) engine::settings().getBool("WatchAdLevel" + std::to_string(level));
        ++frames;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    jclass threadClass = env->FindClass("java/lang/Thread");
    jmethodID join = env->GetMethodID(threadClass, "join", "()V");
    ASSERT_NE(join, nullptr);
    env->CallVoidMethod(rewardThread, join);
    EXPECT_FALSE(env->ExceptionCheck());
    env->DeleteLocalRef(threadClass);
    env->DeleteLocalRef(rewardThread);
    env->DeleteLocalRef(owner);

    EXPECT_EQ(result, 0) << "rewards not yet on disk when RewardPurchased returned";
    EXPECT_GT(frames, 0);
    engine::SettingsStore fresh(settingsFile);
    for (int level = 1; level <= 10; ++level) EXPECT_TRUE(fresh.getBool("WatchAdLevel" + std::to_string(level))) << level;
    EXPECT_EQ(jvmtest::takeJvmOutput().find("WARNING"), std::string::npos) << "checked JNI complained";

    bridge::setMainThreadQueue(nullptr);
    engine::installServices({});
    std::filesystem::remove_all(folder);
}
