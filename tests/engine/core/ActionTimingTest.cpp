/*
 * Pins down when actions start, step and end, measured in ticks of a sixtieth of a second. An
 * action given to a node makes it busy at once, is stepped by the tick while the node is in the
 * running scene, and frees the node when it is done. The first step adds no time, so an action of
 * n ticks ends on tick n + 1, and the tick counts in these tests rest on that. Further tests cover
 * sequences, repeats, easings, and call-backs that remove or stop their own node.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/actions/Actions.h"

namespace actions = engine::actions;
using engine::Vec2;

namespace {

class ActionTiming : public enginetest::EngineFixture {
protected:
    std::shared_ptr<engine::Node> attached() {
        auto node = engine::Node::create();
        scene->addChild(node);
        return node;
    }
};

// The start values are awkward fractions and the comparisons are exact, so the last step has to
// set the target itself and not add up small moves. The longest action takes 0.9 s, 55 ticks with
// the first one that adds no time, so 60 ticks finish the three of them.
TEST_F(ActionTiming, ToActionsLandExactlyOnTheirTarget) {
    auto node = attached();
    node->setPosition(3.3f, 7.7f);
    node->setScale(0.37f);
    node->setOpacity(13);
    node->runAction(actions::moveTo(0.7, {384, 350}));
    node->runAction(actions::scaleTo(0.3, 1));
    node->runAction(actions::fadeTo(0.9, 255));
    tick(60);
    EXPECT_EQ(node->getPositionY(), 350.0f);
    EXPECT_EQ(node->getPositionX(), 384.0f);
    EXPECT_EQ(node->getScaleX(), 1.0f);
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_FALSE(node->isBusy());
}

TEST_F(ActionTiming, StartedActionCountsAtOnceEvenBeforeItsNodeRuns) {
    auto node = engine::Node::create();
    node->runAction(actions::delay(1.2));
    EXPECT_TRUE(node->isBusy());
    tick(200);  // not in the running scene: frozen
    EXPECT_TRUE(node->isBusy());
    scene->addChild(node);
    tick(72);  // the first step adds no time: 1.2 s ends on the 73rd tick
    EXPECT_TRUE(node->isBusy());
    tick(1);
    EXPECT_FALSE(node->isBusy());
}

TEST_F(ActionTiming, ZeroLengthActionsFinishOnTheirFirstStepAndInstantsRunInTheSameTick) {
    auto node = attached();
    int calls = 0;
    node->runAction(actions::sequence({actions::fadeIn(0), actions::callFunc([&] { ++calls; }),
                                       actions::callFunc([&] { ++calls; })}));
    // Set after the action was started, so the 255 at the end can come only from the tick. Had the
    // zero-length fade been applied inside runAction, this line would have undone it.
    node->setOpacity(0);
    EXPECT_EQ(calls, 0) << "nothing runs inside the call";
    tick();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_FALSE(node->isBusy());
}

TEST_F(ActionTiming, SequenceStepsAfterADelayRunInTheTickTheDelayEnds) {
    auto node = attached();
    int firedAt = -1;
    int tickCount = 0;
    node->runAction(actions::sequence({actions::delay(0.5), actions::callFunc([&] { firedAt = tickCount; })}));
    // The counter is declared outside the loop so that the call-back can read it, and it is raised
    // before the tick runs; firedAt is therefore the number of the tick, counted from 1.
    for (tickCount = 1; tickCount <= 40; ++tickCount) tick();
    EXPECT_EQ(firedAt, 31);  // first step at tick 1 adds nothing; 30 more make 0.5 s
}

TEST_F(ActionTiming, ForeverCountNeverCompletesNorOverflows) {
    auto node = attached();
    int passes = 0;
    node->runAction(actions::sequence(
        {actions::delay(0.1), actions::show(),
         actions::repeat(actions::sequence({actions::delay(0.05), actions::callFunc([&] { ++passes; })}),
                         4294967294u)}));
    tick(600);
    EXPECT_TRUE(node->isBusy());
    // A pass of 0.05 s takes 3 ticks, so 600 ticks have room for nearly 200 passes. If each pass
    // lost a tick at its restart, 4 ticks a pass would give at most 150 and fail.
    EXPECT_GT(passes, 150);
    node->stopAllActions();
    EXPECT_FALSE(node->isBusy());
}

// Each pass must start from where the one before ended: 10, 20, 30. Going back to the first start
// position would leave the node at 10.
TEST_F(ActionTiming, RepeatRestartsRelativeActionsEachPass) {
    auto node = attached();
    node->runAction(actions::repeat(actions::moveBy(0.1, {10, 0}), 3));
    tick(40);
    EXPECT_FLOAT_EQ(node->getPositionX(), 30);
    EXPECT_FALSE(node->isBusy());
}

// The test holds its own pointer to the child, so the child outlives its removal. The later
// call-back stays unrun because the sequence has ended, not because the node is gone.
TEST_F(ActionTiming, RemoveSelfIsDeferredToTheNextStepAndEndsTheSequence) {
    auto parent = attached();
    auto child = engine::Node::create();
    parent->addChild(child, 0, 100);
    bool after = false;
    child->runAction(actions::sequence({actions::removeSelf(), actions::callFunc([&] { after = true; })}));
    EXPECT_EQ(parent->getChildByTag(100), child.get()) << "still a child until the next step";
    tick();
    EXPECT_EQ(parent->getChildByTag(100), nullptr);
    EXPECT_FALSE(after);
}

TEST_F(ActionTiming, ACallBackMayRemoveOrStopItsOwnNode) {
    auto parent = attached();
    std::weak_ptr<engine::Node> watch;
    bool laterStep = false;
    {
        // After this block the parent alone owns the child, so removing it from inside its own
        // call-back drops the last owner in the middle of a step. The stepper has to hold the node
        // until that step is over. The lambda captures a raw pointer because a shared one, kept by
        // the node's own action, would keep the node alive and spoil the expiry check.
        auto child = engine::Node::create();
        watch = child;
        parent->addChild(child);
        engine::Node* raw = child.get();
        child->runAction(actions::sequence({actions::delay(0.1), actions::callFunc([raw] { raw->removeFromParent(); }),
                                            actions::callFunc([&] { laterStep = true; })}));
    }
    auto stopper = attached();
    bool survivorRan = false;
    bool stoppedStep = false;
    engine::Node* stopperRaw = stopper.get();
    // Stopping from inside a step must end the rest of this sequence but not touch the action
    // started right after the stop.
    stopper->runAction(actions::sequence({actions::callFunc([&] {
                                              stopperRaw->stopAllActions();
                                              stopperRaw->runAction(
                                                  actions::callFunc([&] { survivorRan = true; }));
                                          }),
                                          actions::callFunc([&] { stoppedStep = true; })}));
    tick(10);
    EXPECT_TRUE(watch.expired()) << "freed once the stepper let go";
    EXPECT_FALSE(laterStep);
    EXPECT_FALSE(stoppedStep);
    EXPECT_TRUE(survivorRan);
}

TEST_F(ActionTiming, ConcurrentActionsOnOneNodeLetTheLaterStartedWin) {
    auto node = attached();
    node->runAction(actions::scaleTo(1, 2));
    node->runAction(actions::scaleTo(1, 0.5f));
    // About halfway, the first action alone would give a scale near 1.48 and the second one near
    // 0.76. Both write in the same tick, and the one started later writes last.
    tick(30);
    EXPECT_LT(node->getScaleX(), 1.0f);
}

TEST_F(ActionTiming, EasingsEndExactlyAndBackOutOvershoots) {
    for (double period : {0.3}) {
        EXPECT_EQ(actions::elasticIn(0, period), 0);
        EXPECT_EQ(actions::elasticIn(1, period), 1);
        EXPECT_EQ(actions::elasticOut(0, period), 0);
        EXPECT_EQ(actions::elasticOut(1, period), 1);
    }
    EXPECT_EQ(actions::backIn(1), 1);
    EXPECT_EQ(actions::backOut(1), 1);
    EXPECT_GT(actions::backOut(0.7), 1.05);
    auto node = attached();
    // The easing bends the time of the whole sequence, not of one step. A progress of 1.05 means
    // 0.63 s of a 0.6 s sequence, so the move has to carry on past its own end to overshoot, and
    // then come back to exactly 100.
    node->runAction(actions::easeBackOut(actions::sequence({actions::delay(0.1), actions::moveTo(0.5, {100, 0})})));
    float highest = 0;
    // The highest point falls somewhere inside the run, so the position is sampled after each
    // tick.
    for (int i = 0; i < 60; ++i) {
        tick();
        highest = std::max(highest, node->getPositionX());
    }
    EXPECT_GT(highest, 100.0f);
    EXPECT_EQ(node->getPositionX(), 100.0f);
}

TEST_F(ActionTiming, FadesTruncateToEightBits) {
    auto node = attached();
    node->setOpacity(0);
    node->runAction(actions::fadeIn(1));
    // 31 ticks are 30 timed steps, exactly half a second. 127.5 becomes 127; rounding would give
    // 128.
    tick(31);
    EXPECT_EQ(node->getOpacity(), 127);  // 255 * 0.5 truncated
}

TEST_F(ActionTiming, FrameAnimationLeavesTheLastFrameOn) {
    auto node = sprite(10, 10);
    scene->addChild(node);
    // Registering sizes lets the frames be used without image files, and the different sizes show
    // that the sprite's content size follows the frame shown.
    engine::TextureCache::instance().registerSize("frame_a.png", {20, 20});
    engine::TextureCache::instance().registerSize("frame_b.png", {30, 40});
    node->runAction(actions::animateFrames({"frame_a.png", "frame_b.png"}, 0.1));
    tick(2);
    EXPECT_EQ(node->getFileName(), "frame_a.png");
    tick(30);
    EXPECT_EQ(node->getFileName(), "frame_b.png");
    EXPECT_EQ(node->getContentSize(), engine::Size(30, 40));
}

TEST_F(ActionTiming, VisibilityNeverPausesActions) {
    auto node = attached();
    node->setVisible(false);
    node->runAction(actions::moveBy(0.2, {5, 0}));
    tick(20);
    EXPECT_FLOAT_EQ(node->getPositionX(), 5);
}

}  // namespace
