// The laundry basket: clothes picked only after 2 s, delivered when the copy (not
// the finger) covers the basket's point, the hand moved on, the leaving chain on the
// tab, and the machine icon that leads on.
#include "BathTestSupport.h"
#include "activities/home/BathViewPart1.h"
#include "testkit/bots/BathBot.h"

namespace {

using engine::Vec2;

// Drives the basket scene in layer points, which world() converts for the harness, and reads
// progress off the sprites: a tool's opacity falls from 255 to 254 on delivery, and a drag in
// progress shows as one copy on the layer.
class BathViewPart1Test : public BathSceneTest<BathViewPart1> {
protected:
    engine::Sprite* tool(int index) const { return scene->tool(index); }
    // The extra 0.05 s steps clear of the two-second mark, so a test does not hang on the exact
    // tick at which touches begin to count.
    void ready() { advanceToSinceStart(2.05); }
    // Picks a piece at its centre and drops it with the finger at a layer point.
    void deliverWithFingerAt(int piece, Vec2 layerPoint) { dragTo(centreOf(tool(piece)), world(layerPoint)); }
    static constexpr Vec2 kBasketPoint{615.6f, 156};
};

TEST_F(BathViewPart1Test, TouchesBeforeTwoSecondsDoNothing) {
    advanceToSinceStart(1.9);
    tapAt(centreOf(tool(0)));
    EXPECT_EQ(played("TapSound.mp3"), 0u);
    EXPECT_EQ(copiesOnLayer(), 0);
    advanceToSinceStart(2.1);
    // The finger stays down, so the copy is still on the layer to be inspected; its tag is the
    // index of the tool it stands for.
    harness->touchDown(centreOf(tool(0)));
    EXPECT_EQ(played("TapSound.mp3"), 1u);
    ASSERT_EQ(copiesOnLayer(), 1);
    EXPECT_EQ(copy()->getTag(), 0);
    EXPECT_FALSE(tool(0)->isVisible());
}

// Half of 140 is 70: with the finger 70 to the right, the copy's left edge lies exactly on the
// basket point and still delivers, while at 70.1 the point is 0.1 outside.
TEST_F(BathViewPart1Test, APieceIsDeliveredWhenItsCopyCoversTheBasketPointEdgesIncluded) {
    struct Case {
        Vec2 fromBasketPoint;
        bool delivered;
    };
    // The 140 x 140 copy is centred on the finger.
    const Case cases[] = {{{70, 0}, true}, {{70.1f, 0}, false}, {{0, -70}, true}, {{0, -70.1f}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fromBasketPoint.x << ", " << c.fromBasketPoint.y);
        // A delivered piece cannot be picked again, so each offset needs a new scene.
        restartScene();
        ready();
        deliverWithFingerAt(0, kBasketPoint + c.fromBasketPoint);
        harness->tick();
        EXPECT_EQ(tool(0)->getOpacity(), c.delivered ? 254 : 255);
        EXPECT_EQ(copiesOnLayer(), 0);
    }
}

// The second piece goes in first, so the hint has to turn back to tool(0) instead of moving on by
// index.
TEST_F(BathViewPart1Test, ADeliveredPieceSitsSmallInTheBasketAndTheHandMovesOn) {
    ready();
    deliverWithFingerAt(1, kBasketPoint);
    engine::Sprite& piece = *tool(1);
    EXPECT_EQ(piece.getOpacity(), 254);
    EXPECT_FLOAT_EQ(piece.getScaleX(), 0.5f);
    EXPECT_EQ(piece.getLocalZOrder(), 2);
    EXPECT_TRUE(piece.isVisible());
    EXPECT_NEAR_POINT(piece.getPosition(), 615.6, 156);
    EXPECT_EQ(played("PARTICLE.mp3"), 1u);
    EXPECT_NEAR_POINT(tapHandAt(), 258, 193.2);  // piece 1 is the first still out
    harness->advance(0.1);
    EXPECT_EQ(copiesOnLayer(), 0);

    // Neither its basket place nor its old home picks it again.
    tapAt(world(kBasketPoint));
    tapAt(world({90, 207.6f}));
    // The one sound is that of the delivery's own pick, since the calls were not cleared; a second
    // would mean that one of these taps had picked something.
    EXPECT_EQ(played("TapSound.mp3"), 1u);
    EXPECT_EQ(copiesOnLayer(), 0);
}

TEST_F(BathViewPart1Test, APieceDroppedAwaySnapsBackWithTheHandOverIt) {
    ready();
    deliverWithFingerAt(1, {400, 600});
    harness->tick();
    engine::Sprite& piece = *tool(1);
    EXPECT_TRUE(piece.isVisible());
    EXPECT_EQ(piece.getTag(), 0);
    EXPECT_EQ(piece.getOpacity(), 255);
    EXPECT_NEAR_POINT(piece.getPosition(), 90, 207.6);
    EXPECT_NEAR_POINT(tapHandAt(), 90, 207.6);
    EXPECT_EQ(copiesOnLayer(), 0);
    EXPECT_EQ(scene->arrowHint(0)->arrow()->getNumberOfRunningActions(), 0u);
}

TEST_F(BathViewPart1Test, TheMachineIconIsOffScreenUntilTheClothesAreIn) {
    ready();
    // The icon's home lies on piece 2's: that piece goes into the basket first.
    deliverWithFingerAt(1, kBasketPoint);
    // Forgets the delivery's sounds, so the count below belongs to the next tap alone.
    harness->audio().clearCalls();
    tapAt(world({106, 216}));
    EXPECT_EQ(played("TapSound.mp3"), 0u);
    // -694 is the icon's home at x 106 less 800.
    EXPECT_NEAR_POINT(tool(3)->getPosition(), -694, 216);
}

// Times count from the last delivery: the basket, clothes and character start to leave at 1 s and
// are 800 away at 2 s, when the icon starts its 0.5 s slide in.
TEST_F(BathViewPart1Test, TheThirdPieceStartsTheLeavingChainOnTheTabAndTheIconLeadsOn) {
    ready();
    for (int piece : {2, 0, 1}) deliverWithFingerAt(piece, kBasketPoint);
    const double last = harness->seconds();
    EXPECT_TRUE(scene->tab()->isBusy());
    EXPECT_FALSE(scene->background()->isBusy()) << "the chain must not lock input";

    // Takes off the time already spent since the last drop, so the checks below run at 1.05 s,
    // early in the slide.
    harness->advance(1.0 - (harness->seconds() - last) + 0.05);
    EXPECT_TRUE(scene->basket().front->isBusy());
    EXPECT_TRUE(tool(0)->isBusy());
    EXPECT_TRUE(scene->character().parts[0]->isBusy());
    EXPECT_EQ(scene->character().eyeBlink->getOpacity(), 0);
    EXPECT_EQ(scene->character().eyeBlink->getNumberOfRunningActions(), 0u);
    // Sampled in mid-slide; being below 272.4 later proves that the character slides out to the
    // left and does not jump.
    const float partX = scene->character().parts[0]->getPositionX();

    harness->audio().clearCalls();
    harness->advance(1.0);
    EXPECT_NEAR_POINT(scene->basket().front->getPosition(), 1415.6, 156);
    EXPECT_NEAR_POINT(tool(2)->getPosition(), 1415.6, 156);
    EXPECT_NEAR(scene->character().parts[0]->getPositionX(), 272.4 - 800, 0.01);
    EXPECT_LT(partX, 272.4);
    EXPECT_EQ(played("panel_come.mp3"), 1u);
    EXPECT_TRUE(tool(3)->isBusy());

    harness->advance(0.55);
    EXPECT_NEAR_POINT(tool(3)->getPosition(), 106, 216);
    EXPECT_NEAR_POINT(tapHandAt(), 106, 216);
    tapAt(centreOf(tool(3)));
    // Finding the text at position 0 is a prefix test, so a longer scene name passes too.
    EXPECT_EQ(testkit::runningSceneName().rfind("BathViewPart2", 0), 0u) << testkit::runningSceneName();
}

// Makes two neighbouring pieces wide enough to overlap: around homes at x 258 and 90, images 200
// wide span 158 to 358 and -10 to 190, so x 174 lies in both.
class BathViewPart1OverlapTest : public BathViewPart1Test {
protected:
    std::vector<std::tuple<std::string, float, float>> imageSizes() const override {
        return {{"BV_DiryCloth1.png", 200, 150}, {"BV_DiryCloth2.png", 200, 150}};
    }
};

TEST_F(BathViewPart1OverlapTest, OneTouchPicksOneToolEvenWhereTwoOverlap) {
    ready();
    harness->touchDown(world({174, 200}));
    EXPECT_EQ(copiesOnLayer(), 1);
    EXPECT_EQ(copy()->getTag(), 0);
    EXPECT_TRUE(tool(1)->isVisible());
    EXPECT_EQ(tool(1)->getOpacity(), 255);
    harness->tick();
    harness->touchUp(world({400, 600}));
    harness->tick();
    EXPECT_EQ(copiesOnLayer(), 0);
    EXPECT_TRUE(tool(0)->isVisible());
    EXPECT_TRUE(tool(1)->isVisible());
}

TEST_F(BathViewPart1Test, TheBotPutsTheClothesAwayAndTapsTheMachine) {
    playBot(&testkit::playBathPart1);
    // 2 s to the listener, 2 s of the chain, the icon's 0.5 s slide.
    EXPECT_GE(secondsSinceStart(), 4.5);
    // The upper bound is twice the unavoidable 4.5 s, which leaves the bot room for its drags.
    EXPECT_LT(secondsSinceStart(), 9.0);
}

}  // namespace
