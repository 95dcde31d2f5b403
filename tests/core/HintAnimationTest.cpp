// The hint layer: where its sprites wait, the arrow's bob per direction, restarts,
// the ring's pulse and delayed fade-in, the "forever" count, and where the finite
// hand and arrow paths end.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "core/HintAnimation.h"

namespace {

using engine::Vec2;

// Calls the hint methods on a layer in a running scene and follows its four sprites, hand, ring,
// tapHand and arrow, as the harness clock moves. Most checks sample a sprite just before and just
// after a moment when its delay or path should end, or track an extreme over a whole cycle. The
// layer reuses the same sprites for each hint, so the tests also check what one hint leaves behind
// for the next: position, anchor, opacity and running actions.
class HintAnimationTest : public BlankSceneTest {
protected:
    void SetUp() override {
        BlankSceneTest::SetUp();
        hints = HintAnimation::create();
        // The layer has to be in the running scene, or its sprites' actions would not advance.
        scene->addChild(hints);
    }
    std::shared_ptr<HintAnimation> hints;
};

TEST_F(HintAnimationTest, BuildsWithEverySpriteOutOfSight) {
    // The hand and ring start a million units out, farther than where HideHint later puts them, so
    // a layer never used can be told from one that was hidden.
    const Vec2 builtAt{1000000, 1000000};
    EXPECT_EQ(hints->hand()->getPosition(), builtAt);
    EXPECT_EQ(hints->ring()->getPosition(), builtAt);
    EXPECT_EQ(hints->hand()->getOpacity(), 0);
    EXPECT_EQ(hints->ring()->getOpacity(), 0);
    EXPECT_EQ(hints->tapHand()->getAnchorPoint(), Vec2(0, 1));
    EXPECT_FALSE(hints->tapHand()->isVisible());
    EXPECT_EQ(hints->tapHand()->getTexture(), hints->hand()->getTexture());
    EXPECT_EQ(hints->arrow()->getPosition(), Vec2(10000, 10000));
    EXPECT_EQ(hints->arrow()->getLocalZOrder(), 20);
    for (engine::Sprite* sprite : {hints->hand(), hints->ring(), hints->tapHand(), hints->arrow()}) {
        EXPECT_EQ(sprite->getScale(), 1.0f);
        EXPECT_EQ(sprite->getParent(), hints.get());
    }
    EXPECT_EQ(hints->handAngle(), 0);
}

TEST_F(HintAnimationTest, TheArrowBobsTowardItsDirectionAndStandsStillForAnUnknownOne) {
    struct Case {
        int direction;
        Vec2 offset;
    };
    // Directions 0 to 3 move along one axis and 4 to 7 along both. 8 and -1 lie just outside the
    // range at either end and must leave the arrow at pos.
    const std::vector<Case> cases = {
        {0, {0, -15}},  {1, {0, 15}},    {2, {15, 0}},   {3, {-15, 0}}, {4, {-15, -15}},
        {5, {15, 15}},  {6, {15, -15}},  {7, {-15, 15}}, {8, {0, 0}},   {-1, {0, 0}},
    };
    const Vec2 pos{300, 500};
    for (const Case& c : cases) {
        SCOPED_TRACE("direction " + std::to_string(c.direction));
        hints->ShowArrowHint(pos, 45, 0.5f, c.direction);
        EXPECT_EQ(hints->arrow()->getRotation(), 45);
        harness->advance(0.45);
        EXPECT_EQ(hints->arrow()->getPosition(), Vec2(10000, 10000)) << "waits for its delay";
        harness->advance(0.1);
        // Over two bobs, the farthest point from pos is pos + offset.
        Vec2 farthest = pos;
        for (int tick = 0; tick < 120; ++tick) {
            harness->tick();
            const Vec2 at = hints->arrow()->getPosition();
            // Distance from pos picks the sample, so one rule serves all directions. For direction
            // 4 the arrow should reach (285, 485); for an unknown one farthest stays at (300,
            // 500).
            if ((at - pos).length() > (farthest - pos).length()) farthest = at;
        }
        // The tolerance allows for the turning point falling between two ticks.
        EXPECT_NEAR(farthest.x, pos.x + c.offset.x, 0.6);
        EXPECT_NEAR(farthest.y, pos.y + c.offset.y, 0.6);
        // Parks the arrow again, which the next row relies on when it checks that the arrow is
        // still away during its delay.
        hints->HideArrowHint();
        EXPECT_EQ(hints->arrow()->getPosition(), Vec2(10000, 10000));
        EXPECT_FALSE(hints->arrow()->isBusy());
    }
}

TEST_F(HintAnimationTest, ASecondTapHandStopsTheFirstAndTapsAtTheNewPlace) {
    hints->ShowTapHintHand({100, 100}, 0, 0);
    // Gives the first tap time to get under way, so that the second call has something to stop.
    harness->advance(0.2);
    EXPECT_TRUE(hints->tapHand()->isVisible());

    hints->ShowTapHintHand({400, 600}, 30, 0.5f);
    engine::Sprite& hand = *hints->tapHand();
    // The second call hides the hand and moves it at once, so the delay passes unseen at the new
    // place.
    EXPECT_FALSE(hand.isVisible());
    EXPECT_EQ(hand.getPosition(), Vec2(400, 600));
    EXPECT_EQ(hand.getRotation(), 30);
    EXPECT_EQ(hand.getAnchorPoint(), Vec2(0, 1));
    // A single action means the first tap was stopped and not left running beside the new one.
    EXPECT_EQ(hand.getNumberOfRunningActions(), 1u);
    harness->advance(0.45);
    EXPECT_FALSE(hand.isVisible()) << "waits for its delay";
    harness->advance(0.1);
    EXPECT_TRUE(hand.isVisible());
    float smallest = 1;
    // The place is checked at every tick, since a leftover of the first tap could pull the hand
    // away between the ends. Over this second the scale must dip to about 0.8.
    for (int tick = 0; tick < 60; ++tick) {
        harness->tick();
        smallest = std::min(smallest, hand.getScale());
        EXPECT_EQ(hand.getPosition(), Vec2(400, 600));
    }
    EXPECT_NEAR(smallest, 0.8f, 0.01f);
}

TEST_F(HintAnimationTest, HideHintParksAllFourAndPutsTheArrowAnchorBackInTheMiddle) {
    // These four calls set each of the four sprites in motion: tapHand, arrow, ring and hand.
    hints->ShowTapHintHand({100, 100}, 0, 0);
    hints->ShowTapHintArrow({200, 200}, 0, 0);
    hints->RoundHint({300, 300}, 0);
    hints->BlinkHint({400, 400}, 3);
    harness->advance(0.3);
    // The tap arrow hangs from the middle of an edge. If HideHint left that anchor in place, a
    // later hint positioned by the arrow's centre would appear half an arrow off.
    EXPECT_EQ(hints->arrow()->getAnchorPoint(), Vec2(0.5f, 1));

    hints->HideHint();
    // Two parking places are in use: y is 100000 for the hand and ring, but 10000 for the arrow
    // and tapHand.
    EXPECT_EQ(hints->hand()->getPosition(), Vec2(10000, 100000));
    EXPECT_EQ(hints->ring()->getPosition(), Vec2(10000, 100000));
    EXPECT_EQ(hints->arrow()->getPosition(), Vec2(10000, 10000));
    EXPECT_EQ(hints->tapHand()->getPosition(), Vec2(10000, 10000));
    EXPECT_EQ(hints->hand()->getOpacity(), 0);
    EXPECT_EQ(hints->ring()->getOpacity(), 0);
    EXPECT_EQ(hints->arrow()->getAnchorPoint(), Vec2(0.5f, 0.5f));
    for (engine::Sprite* sprite : {hints->hand(), hints->ring(), hints->tapHand(), hints->arrow()})
        EXPECT_FALSE(sprite->isBusy());

    // The next bobbing arrow covers the same ground as one on a fresh layer.
    auto fresh = HintAnimation::create();
    scene->addChild(fresh);
    // Both arrows get the same call and the same clock, so a difference between their centres can
    // only come from what the earlier hints left on this layer.
    hints->ShowArrowHint({250, 700}, 0, 0, 1);
    fresh->ShowArrowHint({250, 700}, 0, 0, 1);
    harness->advance(0.3);
    // (The tap pulse may have left another scale; the centre is what must agree.)
    const engine::Rect mine = hints->arrow()->getBoundingBox();
    const engine::Rect theirs = fresh->arrow()->getBoundingBox();
    EXPECT_NEAR(mine.getMidX(), theirs.getMidX(), 0.001f);
    EXPECT_NEAR(mine.getMidY(), theirs.getMidY(), 0.001f);

    // Hiding what is not shown is harmless.
    hints->HideHint();
    hints->HideHint();
    hints->HideArrowHint();
    hints->HideRoundHint();
    EXPECT_EQ(hints->ring()->getPosition(), Vec2(10000, 100000));
}

TEST_F(HintAnimationTest, TheRingPulsesAtOnceAndItsDelayOnlyHoldsBackTheFadeIn) {
    struct Case {
        const char* name;
        // A pointer to a member, so that both ring methods go through the same checks.
        void (HintAnimation::*show)(Vec2, Seconds);
        // startScale is the size right after the call; low and high are the ends of the pulse that
        // follows.
        float delay, startScale, low, high;
    };
    const std::vector<Case> cases = {
        {"RoundHint", &HintAnimation::RoundHint, 0, 1.0f, 0.3f, 0.8f},
        {"RoundHint, 2 s delay", &HintAnimation::RoundHint, 2, 1.0f, 0.3f, 0.8f},
        {"RoundHint_small, 2 s delay", &HintAnimation::RoundHint_small, 2, 0.5f, 0.1f, 0.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hints->HideRoundHint();
        // The ring takes its rotation from the hand angle, so the angle must be set before the
        // ring is shown.
        hints->setHandAngle(25);
        (hints.get()->*c.show)({320, 480}, c.delay);
        engine::Sprite& ring = *hints->ring();
        EXPECT_EQ(ring.getScale(), c.startScale);
        EXPECT_EQ(ring.getLocalZOrder(), 100000);
        EXPECT_EQ(ring.getPosition(), Vec2(320, 480));
        EXPECT_EQ(ring.getRotation(), 25);
        EXPECT_TRUE(ring.isVisible());

        // The first shrink ends half a second in, whatever the delay.
        harness->advance(0.52);
        EXPECT_NEAR(ring.getScale(), c.low, 0.02f);
        // At 0.52 s a ring with a 2 s delay has already shrunk but is still transparent, while one
        // without a delay is fully faded in. The 0.6 only separates the delays 0 and 2.
        EXPECT_EQ(ring.getOpacity(), c.delay > 0.6f ? 0 : 255);
        // Brings the clock to 0.57 s for the row without a delay and to 2.57 s for the others,
        // past the end of the fade in both cases.
        harness->advance(c.delay + 0.05);
        EXPECT_EQ(ring.getOpacity(), 255);
        // One pulse later it is back at the same low point: 0.5 s each way, 0.01 s pauses.
        float lowest = 1;
        // 61 ticks are about 1.02 s, the length of a whole pulse, so the low point falls inside
        // the loop wherever in the cycle it begins.
        for (int tick = 0; tick < 61; ++tick) {
            harness->tick();
            lowest = std::min(lowest, ring.getScale());
        }
        EXPECT_NEAR(lowest, c.low, 0.02f);
        EXPECT_LE(std::max(ring.getScale(), c.high), c.high + 0.001f);
    }
}

TEST_F(HintAnimationTest, ForeverHintsOutlastAnyScene) {
    // As an unsigned 32-bit number -2 is 4294967294, so forever is really a finite but enormous
    // repeat count.
    EXPECT_EQ(HintAnimation::kForever, static_cast<std::uint32_t>(-2));
    auto node = engine::Node::create();
    scene->addChild(node);
    hints->ShowTapHintHand({100, 100}, 0, 0);
    hints->ShowArrowHint({200, 200}, 0, 0, 2);
    hints->RoundHint({300, 300}, 0);
    hints->setScalingEffect(node.get());
    // A negative count is the same huge count once unsigned.
    hints->TwoWayHintAnimation(0, 10, 10, 20, 20, -2, 1);
    // Ten minutes on the harness clock; a count taken as small or negative would have let the
    // actions end long before.
    harness->advance(600);
    for (engine::Node* busy : {static_cast<engine::Node*>(hints->tapHand()), static_cast<engine::Node*>(hints->arrow()),
                               static_cast<engine::Node*>(hints->ring()), node.get(),
                               static_cast<engine::Node*>(hints->hand())})
        EXPECT_TRUE(busy->isBusy());
}

TEST_F(HintAnimationTest, FinitePathsEndWhereTheyShould) {
    struct Case {
        const char* name;
        // The call and the sprite are functions of a layer because each row gets its own layer
        // inside the loop.
        std::function<void(HintAnimation&)> start;
        // Seconds until the sprite should come to rest: the delay plus the repeat count times the
        // length of one round.
        double lasts;
        std::function<engine::Sprite*(HintAnimation&)> sprite;
        Vec2 endsAt;
        std::uint8_t opacity;
        bool visible;
    };
    auto arrow = [](HintAnimation& h) { return h.arrow(); };
    auto hand = [](HintAnimation& h) { return h.hand(); };
    // A one-way round lasts 1.2 s here, so two of them after a 0.5 s delay end at 2.9 s, with the
    // sprite parked at (10000, 10000). Two-way rounds last 2 s and end at 4.5 s, back at the start
    // point. The two BlinkHint forms differ in length: 1.5 s a blink without the delay argument,
    // 1.2 s with it.
    const std::vector<Case> cases = {
        {"OneWayArrowHint", [](HintAnimation& h) { h.OneWayArrowHint(0.5f, 90, 100, 200, 300, 400, 2, 1); },
         0.5 + 2 * 1.2, arrow, {10000, 10000}, 255, true},
        {"TwoWayArrowHint", [](HintAnimation& h) { h.TwoWayArrowHint(0.5f, 90, {100, 200}, {300, 400}, 2, 1); },
         0.5 + 2 * 2, arrow, {100, 200}, 0, true},
        {"RoundWayArrowHint", [](HintAnimation& h) { h.RoundWayArrowHint(0.5f, 0, 100, 200, 2, 1); }, 0.5 + 2 * 4,
         arrow, {100, 200}, 0, true},
        {"OneWayHintAnimation", [](HintAnimation& h) { h.OneWayHintAnimation(0.5f, 100, 200, 300, 400, 2, 1); },
         0.5 + 2 * 1.2, hand, {10000, 10000}, 255, true},
        {"TwoWayHintAnimation", [](HintAnimation& h) { h.TwoWayHintAnimation(0.5f, 100, 200, 300, 400, 2, 1); },
         0.5 + 2 * 2, hand, {100, 200}, 255, true},
        {"BlinkHint", [](HintAnimation& h) { h.BlinkHint({100, 200}, 2); }, 2 * 1.5, hand, {100, 200}, 0, true},
        {"BlinkHint, delayed", [](HintAnimation& h) { h.BlinkHint({100, 200}, 0.5f, 2); }, 0.5 + 2 * 1.2, hand,
         {100, 200}, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new layer for each row keeps the scale, opacity and actions of one path out of the
        // next.
        auto layer = HintAnimation::create();
        scene->addChild(layer);
        c.start(*layer);
        engine::Sprite& sprite = *c.sprite(*layer);
        // The end must fall in a window from 0.1 s before to 0.05 s after the expected time: for
        // 2.9 s, busy at 2.8 s and idle at 2.95 s.
        harness->advance(c.lasts - 0.1);
        EXPECT_TRUE(sprite.isBusy()) << "ended early";
        harness->advance(0.15);
        EXPECT_FALSE(sprite.isBusy()) << "still running";
        EXPECT_EQ(sprite.getPosition(), c.endsAt);
        EXPECT_EQ(sprite.getOpacity(), c.opacity);
        EXPECT_EQ(sprite.isVisible(), c.visible);
        EXPECT_EQ(sprite.getScale(), 1.0f);
    }
}

TEST_F(HintAnimationTest, TheOneWayPathsRunFromAHandWidthRightOfTheirStart) {
    hints->setHandAngle(-20);
    hints->OneWayHintAnimation(0, 100, 200, 300, 200, 1, 1);
    // The start x of 100 is shifted by 50 to 150, and the end of 300 likewise to 350; y is
    // unchanged.
    EXPECT_EQ(hints->hand()->getPosition(), Vec2(150, 200));
    EXPECT_EQ(hints->hand()->getRotation(), -20);
    float farthest = 0;
    // The path covers 200 units in about 60 ticks, some 3.33 a tick, so a last sample one tick
    // short is near 346.67, inside the tolerance of 3.5 below.
    for (int tick = 0; tick < 63; ++tick) {
        harness->tick();
        farthest = std::max(farthest, hints->hand()->getPositionX());
    }
    // The tick that lands the move also jumps back, so the last sample is one tick short.
    EXPECT_NEAR(farthest, 350, 3.5f);
}

TEST_F(HintAnimationTest, TheScalingEffectPulsesUntilStopped) {
    auto node = engine::Node::create();
    scene->addChild(node);
    // A size other than 1 shows that the effect first resets the node and does not pulse around
    // its old scale.
    node->setScale(3);
    hints->setScalingEffect(node.get());
    EXPECT_EQ(node->getScale(), 1.0f);
    harness->advance(0.32);
    EXPECT_NEAR(node->getScale(), 1.1f, 0.01f);
    // Stopped close to the peak, so the return to 1.0 must come from this call and not from the
    // pulse itself.
    hints->StopScalingEffect(node.get());
    EXPECT_EQ(node->getScale(), 1.0f);
    EXPECT_FALSE(node->isBusy());
    // Both methods must accept null; the test passes if they simply return.
    hints->setScalingEffect(nullptr);
    hints->StopScalingEffect(nullptr);
}

TEST_F(HintAnimationTest, TheSceneHoldsOneHintLayer) {
    engine::ScenePtr hintScene = HintAnimation::scene();
    // Stops the test unless there is exactly one child, since front() on an empty list is not
    // allowed.
    ASSERT_EQ(hintScene->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<HintAnimation*>(hintScene->getChildren().front().get()), nullptr);
}

}  // namespace
