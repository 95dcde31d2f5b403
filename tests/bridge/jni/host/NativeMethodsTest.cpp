// The host's and the SDK's calls into the game, made from Java threads and bound to
// the library's exports by their JNI names.
#include <filesystem>
#include <string>
#include <vector>

#include "JvmHostFixture.h"
#include "bridge/NativeCallbacks.h"
#include "bridge/Vexilo.h"
#include "bridge/VexiloRewardListener.h"
#include "core/NativeEntry.h"
#include "engine/app/MainThreadQueue.h"
#include "engine/services/Services.h"
#include "tests/bridge/NativeSide.h"

namespace {

// Class names are given to JNI with slashes in place of dots.
constexpr const char* driver = "com/tumbleford/hosttest/NativeDriver";

// Joins the two halves a call from Java needs: the JVM with its recorder, and the settings store
// and queue that the call lands in.
class NativeMethodsTest : public JvmHostTest, protected NativeSide {
protected:
    void SetUp() override {
        JvmHostTest::SetUp();
        installNativeSide();
    }
    void TearDown() override {
        // Taken down in the reverse order of SetUp, so the JVM fixture's check for pending
        // exceptions comes last and covers this step too.
        removeNativeSide();
        JvmHostTest::TearDown();
    }
};

}  // namespace

// The host's System.load is the game's whole start: without the application object
// from JNI_OnLoad the engine has nothing to drive.
TEST_F(NativeMethodsTest, LoadingTheLibraryCreatesTheApplicationOnce) {
    AppDelegate* created = tumblefordApplication();
    EXPECT_NE(created, nullptr);
    // The library is already loaded, so calling the load hook by hand acts as a second load.
    tumblefordLibraryLoaded();
    EXPECT_EQ(tumblefordApplication(), created) << "a second load must keep the first application";
}

TEST_F(NativeMethodsTest, PauseAndResumeFromAHostThreadBecomeRequests) {
    std::vector<bool> requests;
    bridge::setPauseResumeHandler([&](bool paused) { requests.push_back(paused); });
    jvmtest::callVoid(driver, "pauseThenResume", "()V");
    // Nothing drains the queue here: the handler has to have run by the time the Java method
    // returns.
    EXPECT_EQ(requests, (std::vector<bool>{true, false}));
}

TEST_F(NativeMethodsTest, RewardWithAKeyIsSavedAndANullKeyIgnored) {
    jvmtest::callVoid(driver, "rewardWithoutKey", "()V");
    // No settings file may exist yet, which shows that the null key wrote nothing at all, not even
    // an empty store.
    EXPECT_FALSE(std::filesystem::exists(settingsFile));

    // Straight from Java, with a key outside ASCII.
    jstring key = jvmtest::javaString(u"WatchAdLevel3 \u00e9");
    jvmtest::callVoid(bridge::defaultAppActivityClassPath, "RewardPurchased", "(Ljava/lang/String;)V", key);
    jvmtest::env()->DeleteLocalRef(key);
    // A new store on the same file reads what reached the disk, not what the installed store holds
    // in memory. The key's last letter is one unit in Java and the two bytes c3 a9 here.
    EXPECT_TRUE(engine::SettingsStore(settingsFile).getBool("WatchAdLevel3 \xc3\xa9"));
}

TEST_F(NativeMethodsTest, TheHostReadsTheKeysTheGameWritesForIt) {
    engine::settings().setFloat("AdScaleRatio", 1.25f);
    engine::settings().setBool("isAdLoaded", true);
    engine::settings().setBool("WatchAdLevel2 \xc3\xa9", false);
    // Reads a key through the Java side and releases the key's local reference, so repeated reads
    // don't pile up references on the test's thread.
    const auto read = [](std::u16string_view key) {
        jstring javaKey = jvmtest::javaString(key);
        const std::u16string value =
            jvmtest::callText(driver, "readSettingFromHostThread", "(Ljava/lang/String;)Ljava/lang/String;", javaKey);
        jvmtest::env()->DeleteLocalRef(javaKey);
        return value;
    };
    EXPECT_EQ(read(u"AdScaleRatio"), u"1.25");
    EXPECT_EQ(read(u"isAdLoaded"), u"true");
    EXPECT_EQ(read(u"WatchAdLevel2 \u00e9"), u"false") << "a key outside ASCII";
    // An unknown key and a null key both read as Java null, shown as "(null)", so the host can
    // tell "never written" from a stored false.
    EXPECT_EQ(read(u"NoSuchKey"), u"(null)");
    EXPECT_EQ(jvmtest::callText(driver, "readSettingFromHostThread", "(Ljava/lang/String;)Ljava/lang/String;",
                                static_cast<jstring>(nullptr)),
              u"(null)")
        << "a null key";
}

TEST_F(NativeMethodsTest, RewardEventsReachTheListenerOnTheMainThreadOnly) {
    RewardEventLog listener;
    Vexilo::setVexiloRewardListener(&listener);
    jvmtest::callVoid(driver, "rewardEvents", "()V");
    // The listener must still be empty once the Java call has returned; the events wait in the
    // queue until drain runs them on this thread, in the order they were sent.
    EXPECT_TRUE(listener.events.empty()) << "ran on the SDK's thread";
    queue.drain();
    EXPECT_EQ(listener.events, (std::vector<std::string>{"loaded", "failed", "earned"}));
}

TEST_F(NativeMethodsTest, RewardEventsWithoutAListenerAreIgnored) {
    jvmtest::callVoid(driver, "rewardEvents", "()V");
    // Events are queued even when nobody listens, so it is the drain that has to cope with the
    // absent listener.
    EXPECT_FALSE(queue.empty());
    queue.drain();
    EXPECT_TRUE(queue.empty());
}
