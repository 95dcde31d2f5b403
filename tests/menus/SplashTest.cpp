// The splash: the slow and the fast bar, the analytics event, the consent hold on
// a connected device and its limit, and touches that change nothing.

#include <string>
#include <variant>

#include "MenuTestSupport.h"
#include "menus/First_Screen.h"

namespace {

// The booted game already stands on the splash, so these tests show no scene of their own: they
// set the host's answers, advance the clock and compare stepCount() with the time passed. The bar
// starts after 2 s and then steps every 0.6 s, or every 0.05 s once an ad is ready. Answers must
// be set before the step that asks for them. Many waits add 0.3 s, half a slow step, so that a
// check never lands on the edge of one.
class SplashTest : public MenuTest {
protected:
    void TearDown() override {
        // The limit is static and outlives the scene, so a test that shortens it would otherwise
        // change the tests that run after it.
        First_Screen::setConsentHoldLimit(First_Screen::kDefaultConsentHoldSeconds);
        MenuTest::TearDown();
    }

    First_Screen* splash() const { return harness->find<First_Screen>(); }
    // The -1 tells a splash that has gone from one whose bar has not started, which gives 0.
    int steps() const { return splash() ? splash()->stepCount() : -1; }

    // Gives the text of the first firebaseEvent whose first argument is a string, and "(none)"
    // when there is no such call, so a missing event fails with a readable value.
    std::string analyticsEvent() const {
        for (const auto& call : host->calls())
            if (call.method == "firebaseEvent" && !call.arguments.empty())
                if (auto* text = std::get_if<std::string>(&call.arguments.front())) return *text;
        return "(none)";
    }
    // It takes both answers to hold the bar: a device that is offline, or one with consent, lets
    // it move.
    void connectWithoutConsent() {
        host->answerFlag("isConnectedToInternet", true);
        host->answerText("CheckConsent", "NO");
    }
};

TEST_F(SplashTest, OfflineWithoutConsentTheBarTakesSixtySecondsAndReportsAbove60) {
    ASSERT_NE(splash(), nullptr);
    harness->advance(1.9);
    EXPECT_EQ(steps(), 0) << "the bar waits two seconds";
    // This brings the clock to 8.3 s: the tenth step falls at 8.0 and the eleventh is due at 8.6.
    harness->advance(0.1 + 0.6 * 10 + 0.3);
    EXPECT_EQ(steps(), 10);
    EXPECT_TRUE(harness->log().contains("is connected: 0"));

    harness->advance(0.6 * 90);
    EXPECT_EQ(steps(), 100);
    EXPECT_EQ(host->countOf("AppOpenMethod"), 0u);
    // The full bar stands for one more step, and that step makes the app-open call and reports the
    // event.
    harness->advance(0.6);
    EXPECT_EQ(host->countOf("AppOpenMethod"), 1u);
    EXPECT_EQ(analyticsEvent(), "Above60");

    settle();
    EXPECT_EQ(sceneName(), "MainScreen");
    EXPECT_EQ(host->countOf("firebaseEvent"), 1u);
}

TEST_F(SplashTest, AnAdReadyAtTheFirstCheckFillsTheRestFastAndReportsBelow60) {
    host->answerText("isLoadinterstitialAd", "YES");
    harness->advance(3.2);
    ASSERT_NE(splash(), nullptr);
    EXPECT_TRUE(splash()->adReady());
    const int before = steps();
    harness->advance(1.0);
    // One second at 0.05 s a step is 20 steps. The range leaves room for steps that fall just
    // inside or outside the second.
    EXPECT_GE(steps() - before, 18) << "a step every 0.05 s";
    EXPECT_LE(steps() - before, 21);

    ASSERT_TRUE(harness->waitUntil([] { return testkit::runningSceneName() == "MainScreen"; }, 10));
    EXPECT_LT(harness->seconds(), 12);
    EXPECT_EQ(analyticsEvent(), "Below60");
    // The ad is checked until it is ready, then no more.
    EXPECT_EQ(host->countOf("isLoadinterstitialAd"), 1u);
}

TEST_F(SplashTest, ConsentMissingOnAConnectedDeviceHoldsTheBarUpToTheLimit) {
    connectWithoutConsent();
    First_Screen::setConsentHoldLimit(6);
    harness->advance(2 + 0.6 * 5 + 0.3);
    EXPECT_EQ(steps(), 0);
    // The bar stands still but its steps go on, and each held step logs one line, so five steps
    // give five lines.
    const std::size_t heldLines = harness->log().count("is connected: 1");
    EXPECT_EQ(heldLines, 5u);

    // Ten held steps make the first six seconds; from then on the bar moves.
    harness->advance(0.6 * 5);
    EXPECT_EQ(steps(), 0);
    harness->advance(0.6 * 3);
    // The hold ends close to a step's edge, so one to three of these three steps may move the bar.
    // The exact count is taken below, once it is moving.
    EXPECT_GT(steps(), 0);
    EXPECT_LE(steps(), 3);
    // Consent is still asked, and the answer logged, on every step.
    const int moved = steps();
    const std::size_t asked = host->countOf("CheckConsent");
    harness->advance(0.6 * 4);
    EXPECT_EQ(steps(), moved + 4);
    EXPECT_EQ(host->countOf("CheckConsent"), asked + 4);
    // One line for each step, held or not: 5 before the first check, then 5, 3 and 4.
    EXPECT_EQ(harness->log().count("is connected: 1"), heldLines + 5 + 3 + 4);
}

TEST_F(SplashTest, ByDefaultAHostThatNeverSaysYesKeepsTheChildAMinuteAtMost) {
    for (const char* answer : {"", "NO"}) {
        SCOPED_TRACE(std::string("consent answer '") + answer + "'");
        TearDown();
        SetUp();
        host->answerFlag("isConnectedToInternet", true);
        host->answerText("CheckConsent", answer);
        // This is 59 s into the hold, just short of the default limit.
        harness->advance(2 + 59);
        EXPECT_EQ(steps(), 0);
        // About a second of hold is left, then 101 steps of 0.6 s, some 62 s together, so 70 s is
        // enough for a bar that starts on time.
        ASSERT_TRUE(harness->waitUntil([] { return testkit::runningSceneName() == "MainScreen"; }, 70));
        EXPECT_EQ(analyticsEvent(), "Above60");
    }
}

TEST_F(SplashTest, ConsentGivenOrNoConnectivityQueryLetsTheBarMove) {
    struct Case {
        const char* name;
        bool consent;
        bool queryMissing;
    };
    for (Case c : {Case{"consent given", true, false}, Case{"no connectivity class", false, true}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        host->answerFlag("isConnectedToInternet", true);
        if (c.consent) host->answerText("CheckConsent", "YES");
        // With the query missing, the flag set above does not count, and the bar moves although
        // consent was not given.
        if (c.queryMissing) host->markMissing("isConnectedToInternet");
        harness->advance(2 + 0.6 * 5 + 0.3);
        EXPECT_EQ(steps(), 5);
        // The line belongs to steps without consent where the connectivity query answered, so
        // neither case logs it.
        EXPECT_FALSE(harness->log().contains("is connected:"));
    }
}

TEST_F(SplashTest, TouchingTheSplashChangesNothing) {
    harness->advance(2.5);
    for (testkit::Vec2 point : {testkit::Vec2{384, 1000}, {540, 700}, {100, 100}}) harness->tap(point);
    harness->drag({{300, 300}, {300, 600}, {500, 900}});
    ASSERT_NE(splash(), nullptr);
    EXPECT_EQ(sceneName(), "First_Screen");
    // The drag must not move the splash as it would a scrolling list: the layer stays at its
    // resting height.
    EXPECT_EQ(splash()->getPositionY(), HeightAdjust);
    EXPECT_TRUE(harness->audio().playedEffects().empty());
}

}  // namespace
