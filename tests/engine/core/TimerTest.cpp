/*
 * Checks named timers on nodes by counting callbacks over a given number of ticks. The expected
 * counts take a tick as 1/60 s, so an interval of 0.6 s is 36 ticks. Time passes for a timer only
 * while its node is in the running scene.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"

namespace {

class Timers : public enginetest::EngineFixture {
protected:
    std::shared_ptr<engine::Node> attached() {
        auto node = engine::Node::create();
        scene->addChild(node);
        return node;
    }
};

TEST_F(Timers, OneShotWithZeroDelayFiresNextTickOnce) {
    auto node = attached();
    int fired = 0;
    node->scheduleOnce("soon", 0, [&](float) { ++fired; });
    EXPECT_EQ(fired, 0);
    tick();
    EXPECT_EQ(fired, 1);
    tick(5);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(node->isScheduled("soon"));
}

TEST_F(Timers, ReschedulingAKeyChangesItsIntervalWithoutADuplicate) {
    auto node = attached();
    int fired = 0;
    node->schedule("progress", 0.6, [&](float) { ++fired; });
    tick(36);
    EXPECT_EQ(fired, 1);
    // The same key replaces the old timer. 0.05 s is 3 ticks, so 30 ticks add 10 calls to the
    // first one.
    node->schedule("progress", 0.05, [&](float) { ++fired; });
    tick(30);
    EXPECT_EQ(fired, 11);
}

TEST_F(Timers, IntervalZeroFiresEveryTickAndCancellingIsHarmless) {
    auto node = attached();
    int fired = 0;
    node->schedule("poll", 0, [&](float) { ++fired; });
    tick(10);
    EXPECT_EQ(fired, 10);
    node->unschedule("poll");
    node->unschedule("never scheduled");
    tick(10);
    EXPECT_EQ(fired, 10);
}

TEST_F(Timers, ACallBackMayCancelItselfAndAnother) {
    auto node = attached();
    int a = 0, b = 0;
    node->schedule("a", 0.1, [&](float) {
        ++a;
        node->unschedule("a");
        node->unschedule("b");
    });
    node->schedule("b", 0.5, [&](float) { ++b; });
    // a fires at about tick 6 and cancels b, which was not due before tick 30.
    tick(60);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
}

TEST_F(Timers, TimersCountOnlyWhileTheirNodeRunsAndDieWithCleanUp) {
    auto node = engine::Node::create();
    int fired = 0;
    node->scheduleOnce("register", 2, [&](float) { ++fired; });
    tick(300);
    EXPECT_EQ(fired, 0);
    scene->addChild(node);
    // The 300 ticks before joining count for nothing: the full 2 s, 120 ticks, start here.
    tick(119);
    EXPECT_EQ(fired, 0);
    tick(1);
    EXPECT_EQ(fired, 1);
    node->schedule("again", 0.1, [&](float) { ++fired; });
    // Removal discards the timer, so adding the node again does not revive it.
    node->removeFromParent();
    scene->addChild(node);
    tick(60);
    EXPECT_EQ(fired, 1);
}

}  // namespace
