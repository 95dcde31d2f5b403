// The game's host calls through the real JNI path into stand-in Java classes.
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "JvmHostFixture.h"
#include "bridge/BridgeClass.h"
#include "bridge/Connectivity.h"
#include "bridge/Vexilo.h"
#include "bridge/demoClass.h"
#include "engine/services/Services.h"
#include "tests/bridge/ScratchFolder.h"

namespace {

// Pairs a call on the game's side with the one record it must leave in Java, written as method
// name and arguments.
struct HostOperation {
    std::function<void()> run;
    std::u16string recorded;  // as the Java side wrote it down
};

// The list is built on the first call and shared after that. Most rows pass their arguments
// through as they are, but showIconAd turns a centre into a corner: 50 - 20 / 2 = 40 and 60 - 10 /
// 2 = 55, with the size 20 by 10 unchanged.
const std::vector<HostOperation>& everyHostOperation() {
    static const std::vector<HostOperation> operations = {
        {BridgeClass::AppOpenMethod, u"AppOpenMethod()"},
        {BridgeClass::RateGame, u"Review_Popup()"},
        {BridgeClass::exitGame, u"popup1()"},
        {[] { BridgeClass::Vibrate(25); }, u"vibrate(25)"},
        {[] { BridgeClass::Screen_Name("Home"); }, u"Screen_View_Name(\"Home\")"},
        {[] { BridgeClass::Show_Level_No(4); }, u"Show_Level_call(4)"},
        {[] { BridgeClass::Get_Consent(); }, u"CheckConsent()"},
        {demoClass::ShareScreen, u"ShareDialog(\"Image_Save.png\")"},
        {demoClass::openRateGame, u"openRateGame()"},
        {[] { demoClass::openURL("https://example.org"); }, u"openURL(\"https://example.org\")"},
        {demoClass::keyBackPressed, u"keyBackPressed()"},
        {[] { Vexilo::setFirebaseEvent("Above60"); }, u"firebaseEvent(\"Above60\")"},
        {[] { demoClass::ShowRewardVideo("WatchAdLevel2"); }, u"ShowRewardAd(\"WatchAdLevel2\")"},
        {demoClass::ShowFullScreenAd, u"ShowFullScreenAd()"},
        {[] { bridge::isConnectedToInternet(); }, u"isConnectedToInternet()"},
        {Vexilo::showBannerAdsTop, u"bannerAdTop()"},
        {Vexilo::showBannerAdsBottom, u"bannerAdBottom()"},
        {Vexilo::hideBannerAds, u"hideBanner()"},
        {[] { Vexilo::showRectangleBanner(5); }, u"showRectangleBanner(5)"},
        {Vexilo::hideRectangleBanner, u"rectangleBannerHide()"},
        {Vexilo::showInterstitialAds, u"interstitialAd()"},
        {[] { Vexilo::isInterstitalADLoaded(); }, u"isLoadinterstitialAd()"},
        {Vexilo::showRewardAds, u"RewardVideoAD()"},
        {Vexilo::showAppOpenAD, u"AppOpenAD()"},
        {Vexilo::ShowOverlayAD, u"ShowAlertAD()"},
        {[] { Vexilo::isOverlayADLoaded(); }, u"isAlertLoaded()"},
        {Vexilo::showMoreApps, u"moreApps()"},
        {[] { Vexilo::isIconADLoaded(); }, u"isIconLoaded()"},
        {[] { Vexilo::showIconAd(50, 60, 20, 10); }, u"showIconAd(40, 55, 20, 10)"},
        {[] { Vexilo::getBannerHeight(); }, u"bannerHeight()"},
    };
    return operations;
}

// Turns the texts into plain strings, so that a failed comparison shows them in a readable form.
std::vector<std::string> printable(const std::vector<std::u16string>& texts) {
    std::vector<std::string> out;
    for (const std::u16string& text : texts) out.push_back(jvmtest::printable(text));
    return out;
}

}  // namespace

// A lookup that fails on the phone fails silently by design, so this is the one
// place a misspelt name or signature shows up.
TEST_F(JvmHostTest, EveryHostMethodIsFoundWithItsExactSignature) {
    // The share operation needs more than a Java method: a capture hook that yields a picture,
    // here 4 x 4, and file services with a folder to write to. Both are set up before the
    // operations run.
    std::filesystem::path folder = freshScratchFolder();
    engine::Services services;
    services.files = std::make_shared<engine::FileUtils>();
    services.files->setWritablePath(folder.string() + "/");
    engine::installServices(services);
    demoClass::setScreenCapture([] { return std::optional<engine::Image>(engine::Image(4, 4)); });

    std::vector<std::u16string> expected;
    // Running and expecting go in step, so the comparison below also proves the order, and that no
    // operation makes a second call or none.
    for (const HostOperation& operation : everyHostOperation()) {
        operation.run();
        expected.push_back(operation.recorded);
    }
    // The misses are compared first because they name the call that wasn't found, where the list
    // of records would only show a gap.
    EXPECT_EQ(channel->misses(), std::vector<std::string>{});
    EXPECT_EQ(printable(jvmtest::recordedCalls()), printable(expected));

    // The hook and the services are global, so they are put back before the folder they write to
    // is deleted.
    demoClass::setScreenCapture(nullptr);
    engine::installServices({});
    std::filesystem::remove_all(folder);
}

TEST_F(JvmHostTest, TextCrossesBothWaysUnchanged) {
    // The same text twice, as the game's UTF-8 bytes and as Java's UTF-16 units.
    struct Case {
        std::string utf8;
        std::u16string java;
    };
    // The literal for the capital U with umlaut is split because b and e are hex digits and would
    // be read as part of the escape. The text with a zero inside is given its length, as a plain
    // literal would end at that zero.
    const Case cases[] = {
        {"", u""},
        {"Home", u"Home"},
        {"caf\xc3\xa9 \xc3\x9c" "ber", u"caf\u00e9 \u00dcber"},
        {"\xe6\xb5\xb4\xe5\xae\xa4", u"\u6d74\u5ba4"},
        {"\xf0\x9f\x9b\x81 bath", u"\U0001F6C1 bath"},  // outside the basic plane: a surrogate pair in Java
        {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
    };
    // Each text goes out as an argument and comes back as an answer, so both conversions are
    // checked. The reset leaves just this round's call in the record.
    for (const Case& c : cases) {
        jvmtest::resetRecorder();
        BridgeClass::Screen_Name(c.utf8);
        EXPECT_EQ(printable(jvmtest::recordedCalls()), printable({u"Screen_View_Name(\"" + c.java + u"\")"}));

        jvmtest::setAnswer("Show_Level_call", c.java);
        EXPECT_EQ(BridgeClass::Show_Level_No(1), c.utf8);
    }
    EXPECT_EQ(channel->misses(), std::vector<std::string>{});
}

TEST_F(JvmHostTest, MalformedUtf8ArrivesAsReplacementCharacters) {
    // The byte ff can't occur in UTF-8, and c3 opens a two-byte sequence that the end of the text
    // cuts off. Each becomes one U+FFFD, and the letters around them survive.
    BridgeClass::Screen_Name("a\xff" "b\xc3");
    EXPECT_EQ(printable(jvmtest::recordedCalls()), printable({u"Screen_View_Name(\"a\uFFFDb\uFFFD\")"}));
}

TEST_F(JvmHostTest, NumbersAndFlagsCrossUnchanged) {
    constexpr int lowest = std::numeric_limits<int>::min();
    constexpr int highest = std::numeric_limits<int>::max();
    BridgeClass::Vibrate(lowest);
    BridgeClass::Vibrate(highest);
    Vexilo::showRectangleBanner(1);
    // The corner is the centre less half the size, 0 - 5e11, which is far below the lowest int,
    // while 1e12 is far above the highest. The record expected below has them pinned to the two
    // ends of the range.
    BridgeClass::Show_Icon_Ad(0, 0, 1e12f, 1e12f);
    // Answers are set as text whatever type the Java method returns. The result can also be empty,
    // so comparing with false checks for a real "no" and not for a missing answer.
    jvmtest::setAnswer("isConnectedToInternet", u"true");
    EXPECT_EQ(bridge::isConnectedToInternet(), true);
    jvmtest::setAnswer("isConnectedToInternet", u"false");
    EXPECT_EQ(bridge::isConnectedToInternet(), false);
    jvmtest::setAnswer("bannerHeight", u"50.5");
    // 50.5 has an exact binary form, so comparing floats with == is sound here.
    EXPECT_EQ(Vexilo::getBannerHeight(), 50.5f);
    jvmtest::setAnswer("CheckConsent", u"YES");
    EXPECT_TRUE(BridgeClass::Get_Consent());

    EXPECT_EQ(printable(jvmtest::recordedCalls()),
              printable({u"vibrate(-2147483648)", u"vibrate(2147483647)", u"showRectangleBanner(1)",
                         u"showIconAd(-2147483648, -2147483648, 2147483647, 2147483647)", u"isConnectedToInternet()",
                         u"isConnectedToInternet()", u"bannerHeight()", u"CheckConsent()"}));
}

// Each row is a host that misbehaves; the game must answer "no", leave no exception
// pending (the next JNI call would abort the process), and carry on.
TEST_F(JvmHostTest, FaultyHostsReadAsMissingAndLeaveNothingPending) {
    // A row's breakHost spoils one thing in the host, and its query is the game's question that
    // must then come out false.
    struct Case {
        const char* name;
        std::function<void()> breakHost;
        std::function<bool()> query;
    };
    // The rows cover a missing method, a missing class, a Java exception and a null result, each
    // of which reaches the game by a different path.
    const Case cases[] = {
        {"no CheckConsent", [] { AppActivityClassName = "com/tumbleford/hostbare/AppActivity"; },
         BridgeClass::Get_Consent},
        {"no host activity class", [] { AppActivityClassName = "com/tumbleford/nowhere/AppActivity"; },
         BridgeClass::Get_Consent},
        {"CheckConsent throws", [] { jvmtest::setThrows("CheckConsent"); }, BridgeClass::Get_Consent},
        {"CheckConsent returns null", [] { jvmtest::setReturnsNull("CheckConsent"); }, BridgeClass::Get_Consent},
        {"isLoadinterstitialAd returns null", [] { jvmtest::setReturnsNull("isLoadinterstitialAd"); },
         Vexilo::isInterstitalADLoaded},
        {"isLoadinterstitialAd throws", [] { jvmtest::setThrows("isLoadinterstitialAd"); },
         Vexilo::isInterstitalADLoaded},
        {"no connectivity class", [] { bridge::hostClassPaths().connectivity = "com/tumbleford/nowhere/Net"; },
         [] { return bridge::isConnectedToInternet().has_value(); }},
        {"a void method throws", [] { jvmtest::setThrows("bannerAdTop"); },
         [] {
             // A void call has no answer to test, so the query returns false itself; what this row
             // checks is that no exception is left pending afterwards.
             Vexilo::showBannerAdsTop();
             return false;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        jvmtest::resetRecorder();
        // Every answer is set to "yes" before the break, so a false from the query can only come
        // from the break itself.
        jvmtest::setAnswer("CheckConsent", u"YES");
        jvmtest::setAnswer("isLoadinterstitialAd", u"YES");
        jvmtest::setAnswer("isConnectedToInternet", u"true");
        c.breakHost();
        EXPECT_FALSE(c.query());
        EXPECT_FALSE(jvmtest::env()->ExceptionCheck());
        // Clearing after the check keeps one failing row from upsetting the rows that follow.
        jvmtest::env()->ExceptionClear();

        // The same process keeps working once the host is whole again.
        AppActivityClassName = bridge::defaultAppActivityClassPath;
        // Default paths undo the rows that renamed a class, and the reset below undoes those that
        // made a method throw or return null.
        bridge::hostClassPaths() = bridge::HostClassPaths{};
        jvmtest::resetRecorder();
        jvmtest::setAnswer("CheckConsent", u"YES");
        EXPECT_TRUE(BridgeClass::Get_Consent());
    }
    EXPECT_EQ(jvmtest::takeJvmOutput().find("WARNING"), std::string::npos);
}

// The consent and ad queries repeat for the whole run on threads that never return
// to Java: any local reference kept per call would pile up until the VM gives out.
TEST_F(JvmHostTest, HundredThousandConsentQueriesOnOneAttachedThreadKeepNoReferences) {
    jvmtest::setAnswer("CheckConsent", u"YES");
    int consents = 0;
    // Starts at -1 so that an early return from the thread fails the test instead of passing as
    // "none alive".
    int stillAlive = -1;
    std::thread native([&] {
        // Arguments too: each call makes a Java string for its text.
        for (int call = 0; call < 1000; ++call) BridgeClass::Screen_Name("screen");
        for (int call = 0; call < 100000; ++call) consents += BridgeClass::Get_Consent() ? 1 : 0;
        // Asked before the thread ends: detaching would free leaked references and hide them.
        void* threadEnv = nullptr;
        // GetEnv succeeds only on an attached thread, so this also shows that the calls above left
        // the thread attached.
        if (jvmtest::vm()->GetEnv(&threadEnv, JNI_VERSION_1_6) != JNI_OK) return;
        auto* env = static_cast<JNIEnv*>(threadEnv);
        // On a thread attached from native code, FindClass searches with the system class loader,
        // so the recorder has to be on the JVM's class path.
        jclass recorder = env->FindClass("com/tumbleford/hosttest/HostRecorder");
        if (!recorder) return;
        jmethodID count = env->GetStaticMethodID(recorder, "crossedStringsStillAlive", "()I");
        if (count) stillAlive = env->CallStaticIntMethod(recorder, count);
        // A method that isn't found leaves a Java exception pending, which must not stay behind
        // when the thread ends.
        env->ExceptionClear();
        env->DeleteLocalRef(recorder);
    });
    // The join comes before the counts are read, so the plain ints need no lock.
    native.join();
    EXPECT_EQ(consents, 100000);
    EXPECT_EQ(stillAlive, 0) << "strings that crossed are still referenced from native code";
    EXPECT_EQ(channel->misses(), std::vector<std::string>{});
}
