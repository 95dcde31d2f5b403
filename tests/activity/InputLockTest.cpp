// Both input locks and the listeners behind them: style A's late registration and
// listener switches, the busy lock in either style, and the inert back key.
#include <functional>

#include "ActivityTestSupport.h"
#include "engine/actions/Actions.h"
#include "engine/input/KeyCode.h"

namespace {

using engine::Vec2;

class InputLockTest : public ActivityTest {
protected:
    // A tap on the sponge; true when it was picked (then it is put back).
    bool spongeTakes() {
        const std::size_t taps = played("TapSound.mp3");
        harness->touchDown(centreOf(thumbnail(WashActivity::kSponge)));
        const bool picked = activity->isToolHeld();
        EXPECT_EQ(played("TapSound.mp3") > taps, picked);
        harness->touchUp({100, 1100});
        return picked;
    }
};

TEST_F(InputLockTest, StyleAIgnoresTouchesForItsFirstTwoSeconds) {
    start(InputStyle::ListenerSwitch);
    double elapsed = 0;
    for (double at : {0.0, 1.0, 1.95}) {
        SCOPED_TRACE(at);
        harness->advance(at - elapsed);
        elapsed = at;
        EXPECT_EQ(activity->touchListener(), nullptr);
        EXPECT_FALSE(spongeTakes());
        EXPECT_TRUE(thumbnail(WashActivity::kSponge)->isVisible());
    }
    harness->advance(0.1);
    ASSERT_NE(activity->touchListener(), nullptr);
    ASSERT_NE(activity->keyListener(), nullptr);
    EXPECT_TRUE(spongeTakes());
}

TEST_F(InputLockTest, StyleBListensFromTheStart) {
    start(InputStyle::BusyLock);
    EXPECT_NE(activity->touchListener(), nullptr);
    EXPECT_NE(activity->keyListener(), nullptr);
    EXPECT_TRUE(spongeTakes());
}

TEST_F(InputLockTest, StyleASwitchesBeforeTheListenersExistDoNothing) {
    start(InputStyle::ListenerSwitch);
    harness->advance(0.5);
    activity->DisableTouch();
    activity->HoldTouchOFF(5);
    activity->EnableTouch();
    activity->DisableBackKey();
    activity->HoldKeyBackOFF(5);
    activity->EnableBackKey();
    activity->DisableTouch();
    activity->DisableBackKey();

    harness->advance(1.6);
    ASSERT_NE(activity->touchListener(), nullptr);
    EXPECT_TRUE(activity->touchListener()->isEnabled());
    EXPECT_TRUE(activity->keyListener()->isEnabled());
    EXPECT_TRUE(spongeTakes());
}

TEST_F(InputLockTest, AHoldSwitchesOffNowAndBackOnceAfterTheLatestHold) {
    struct Switch {
        const char* name;
        std::function<void(WashActivity&, float)> hold;
        std::function<engine::EventListener*(WashActivity&)> listener;
    };
    const std::vector<Switch> switches = {
        {"touch", [](WashActivity& a, float t) { a.HoldTouchOFF(t); }, [](WashActivity& a) -> engine::EventListener* { return a.touchListener(); }},
        {"back key", [](WashActivity& a, float t) { a.HoldKeyBackOFF(t); }, [](WashActivity& a) -> engine::EventListener* { return a.keyListener(); }},
    };
    for (const Switch& s : switches) {
        SCOPED_TRACE(s.name);
        startReady(InputStyle::ListenerSwitch);
        engine::EventListener* listener = s.listener(*activity);
        s.hold(*activity, 1);
        EXPECT_FALSE(listener->isEnabled());
        harness->advance(0.5);
        // A second hold replaces the first switch-back, which must not fire at 1 s.
        s.hold(*activity, 1);
        harness->advance(0.7);
        EXPECT_FALSE(listener->isEnabled());
        harness->advance(0.35);
        EXPECT_TRUE(listener->isEnabled());
    }
}

// A 1 s hold and a 1 s busy lock started by the same touch end in one tick: a touch
// between them would find the listener back while the scene still thinks it is busy.
TEST_F(InputLockTest, AHoldAndABusyLockOfOneLengthEndInTheSameTick) {
    startReady(InputStyle::ListenerSwitch);
    activity->HoldTouchOFF(1);
    activity->Touch_Method(1);
    int ticks = 0;
    while (!activity->touchListener()->isEnabled() && ticks < 100) {
        harness->tick();
        ++ticks;
        EXPECT_EQ(activity->touchListener()->isEnabled(), !activity->isInputBusy()) << "tick " << ticks;
    }
    EXPECT_EQ(ticks, 61) << "one second, and the tick that starts an action adds no time";
}

TEST_F(InputLockTest, TouchesAreIgnoredWhileTheListenerIsOff) {
    startReady(InputStyle::ListenerSwitch);
    activity->DisableTouch();
    EXPECT_FALSE(spongeTakes());
    activity->EnableTouch();
    EXPECT_TRUE(spongeTakes());
}

TEST_F(InputLockTest, UnderTheBusyLockStyleAClaimsTouchesWithoutEffectAndStyleBLetsThemPass) {
    struct Case {
        InputStyle style;
        bool claimed;
    };
    for (Case c : {Case{InputStyle::ListenerSwitch, true}, Case{InputStyle::BusyLock, false}}) {
        SCOPED_TRACE(styleName(c.style));
        startReady(c.style);
        activity->Touch_Method(0.5f);
        EXPECT_TRUE(activity->isInputBusy());
        const Vec2 down = centreOf(thumbnail(WashActivity::kSponge));
        harness->touchDown(down);
        harness->tick();
        EXPECT_FALSE(activity->isToolHeld());
        EXPECT_EQ(played("TapSound.mp3"), 0u);

        // Once the lock is over, only a claimed touch still reaches the layer.
        harness->advance(0.6);
        EXPECT_FALSE(activity->isInputBusy());
        const Vec2 later{300, 1200};
        harness->touchMove(later);
        EXPECT_EQ(activity->lastTouchPoint() == activity->convertToNodeSpace(later), c.claimed);
        harness->touchUp(later);
        EXPECT_TRUE(spongeTakes());
    }
}

TEST_F(InputLockTest, TouchMethodRestartsTheLockOnTheBackground) {
    startReady(InputStyle::BusyLock);
    // A longer lock cut short: only the new one's 0.3 s count.
    activity->Touch_Method(1);
    harness->advance(0.2);
    activity->Touch_Method(0.3f);
    harness->advance(0.25);
    EXPECT_TRUE(activity->background()->isBusy());
    harness->advance(0.1);
    EXPECT_FALSE(activity->background()->isBusy()) << "the first lock was stopped, not left running";

    // A lock near its end made longer: the new one's whole 0.5 s count.
    activity->Touch_Method(1);
    harness->advance(0.8);
    activity->Touch_Method(0.5f);
    harness->advance(0.45);
    EXPECT_TRUE(activity->background()->isBusy());
    harness->advance(0.1);
    EXPECT_FALSE(activity->background()->isBusy());

    // Whatever else the background was running is stopped too.
    activity->background()->runAction(engine::actions::delay(5));
    activity->Touch_Method(0.2f);
    harness->advance(0.25);
    EXPECT_FALSE(activity->background()->isBusy());
}

TEST_F(InputLockTest, TheBackKeyDoesNothingInEitherStyle) {
    for (InputStyle style : kBothStyles) {
        SCOPED_TRACE(styleName(style));
        startReady(style);
        harness->tick();
        engine::Scene* scene = harness->scene();
        const std::uint64_t before = harness->treeHash();
        for (engine::KeyCode key : {engine::KeyCode::Back, engine::KeyCode::Escape}) harness->releaseKey(key);
        EXPECT_EQ(harness->treeHash(), before);
        harness->tick();
        EXPECT_EQ(harness->scene(), scene);
        EXPECT_FALSE(engine::Director::instance().hasPendingScene());
        EXPECT_TRUE(harness->log().entries().empty());
        EXPECT_TRUE(harness->audio().calls().empty());
    }
}

}  // namespace
