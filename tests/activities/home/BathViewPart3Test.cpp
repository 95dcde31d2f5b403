// The drying line: one piece free at a time (picked through the waiting ones above
// it), the peg only onto the piece hung last, snap-backs, the hidden peg that a
// tablet's wider screen would show, and the fade into the bath.
#include "BathTestSupport.h"
#include "activities/home/BathViewPart3.h"
#include "activities/home/BathViewPart4.h"
#include "testkit/bots/BathBot.h"

namespace {

using namespace bath3_layout;
using engine::Vec2;

// Plays the line as pairs of moves, hang() and then peg(), which must alternate: a piece that may
// be picked has opacity 255, a waiting or hung one 254, and pegging a piece frees the next.
class BathViewPart3Test : public BathSceneTest<BathViewPart3> {
protected:
    engine::Sprite* tool(int index) const { return scene->tool(index); }
    void ready() { advanceToSinceStart(2.1); }
    void hang(int piece) {
        dragTo(centreOf(tool(piece)), centreOf(scene->outline(piece)));
        harness->advance(1.05);  // the background's 0.5 s, then the peg's slide
    }
    void peg(int place) { dragTo(centreOf(tool(Peg)), centreOf(scene->pegBack(place))); }
    // Tries a touch and undoes it. A pick counts when the tap sound plays and exactly one copy is
    // on the layer; letting go at (700, 300), away from the line, then sends whatever was picked
    // back home.
    bool picked(Vec2 layerPoint) {
        const std::size_t taps = played("TapSound.mp3");
        harness->touchDown(world(layerPoint));
        const bool took = played("TapSound.mp3") > taps && copiesOnLayer() == 1;
        harness->tick();
        harness->touchUp(world({700, 300}));
        harness->tick();
        return took;
    }
};

// The waiting pieces lie above the free one but must let the touch through, so each is first tried
// at a point that it alone covers.
TEST_F(BathViewPart3Test, OnlyTheFreePieceIsPickedAndTheFirstHintLandsOnIt) {
    ready();
    EXPECT_FALSE(picked({200, 85})) << "piece 2, where only it lies";
    EXPECT_FALSE(picked({290, 200})) << "piece 3, where only it lies";
    EXPECT_FALSE(picked({25, 505})) << "the waiting peg";
    // The first hint stands on piece 2's home; the pick goes through to piece 1 below.
    EXPECT_TRUE(picked({200, 166}));
    // One sound over all four tries shows that the three refused touches were silent.
    ASSERT_EQ(played("TapSound.mp3"), 1u);

    dragTo(centreOf(tool(0)), centreOf(scene->outline(0)));
    EXPECT_EQ(tool(0)->getOpacity(), 254);
    EXPECT_NEAR_POINT(tool(0)->getPosition(), 130.8, 736.8);
    // The line's tag holds the index of the piece hung last, here 0.
    EXPECT_EQ(scene->line()->getTag(), 0);
    harness->advance(0.3);
    EXPECT_FALSE(picked({525, 505})) << "touches wait out the background's 0.5 s";
}

TEST_F(BathViewPart3Test, ThePegComesInAndGoesOnlyOnThePlaceOfThePieceHungLast) {
    ready();
    hang(0);
    EXPECT_NEAR_POINT(tool(Peg)->getPosition(), 525, 505);
    EXPECT_NEAR_POINT(scene->pegHand()->getPosition(), 583.2, 415.2);
    EXPECT_NEAR_POINT(tapHandAt(), 525, 505);
    peg(0);
    EXPECT_EQ(scene->pegBack(0)->getOpacity(), 255);
    EXPECT_EQ(scene->pegFront(0)->getOpacity(), 255);
    EXPECT_EQ(tool(1)->getOpacity(), 255);
    EXPECT_NEAR_POINT(tapHandAt(), 200, 166);
    hang(1);
    // Cleared so that a sound from the correct pegging of piece 0 cannot hide one from the wrong
    // drops.
    harness->audio().clearCalls();
    for (int wrong : {0, 2}) {
        peg(wrong);
        // Place 0 is already pegged at 255, so place 2 is the one that would betray a wrong drop.
        EXPECT_EQ(scene->pegBack(2)->getOpacity(), 0) << wrong;
        EXPECT_EQ(tool(2)->getOpacity(), 254) << wrong;
        EXPECT_NEAR_POINT(tool(Peg)->getPosition(), 525, 505);
    }
    EXPECT_EQ(played("PARTICLE.mp3"), 0u);
    peg(1);
    EXPECT_EQ(scene->pegBack(1)->getOpacity(), 255);
    EXPECT_EQ(scene->pegFront(1)->getOpacity(), 255);
    EXPECT_EQ(tool(2)->getOpacity(), 255);
    // Lets the peg's hand slide out by 800, from x 583.2 to 1383.2.
    harness->advance(0.6);
    EXPECT_NEAR_POINT(scene->pegHand()->getPosition(), 1383.2, 415.2);
}

TEST_F(BathViewPart3Test, PiecesAndThePegDroppedAwayGoBack) {
    ready();
    dragTo(centreOf(tool(0)), world({600, 300}));
    harness->tick();
    EXPECT_TRUE(tool(0)->isVisible());
    EXPECT_NEAR_POINT(tool(0)->getPosition(), 150, 186);
    EXPECT_NEAR_POINT(tapHandAt(), 150, 186);
    hang(0);
    dragTo(centreOf(tool(Peg)), world({600, 300}));
    harness->tick();
    EXPECT_TRUE(tool(Peg)->isVisible());
    EXPECT_NEAR_POINT(tool(Peg)->getPosition(), 525, 505);
    EXPECT_EQ(copiesOnLayer(), 0);
}

// Counted from the third peg, the fade starts between 0.45 and 0.55 s and lasts 1 s. The bath's
// own two seconds run alongside it, so its listener appears at about 2.5 s.
TEST_F(BathViewPart3Test, AfterTheThirdPegTheSceneFadesIntoTheBath) {
    ready();
    for (int piece = 0; piece < 3; ++piece) {
        hang(piece);
        peg(piece);
    }
    const double last = harness->seconds();
    harness->advance(0.3);
    // (150, 186) is where piece 0 lay at the start; within the wait a touch there gets nothing.
    EXPECT_FALSE(picked({150, 186}));
    harness->advance(0.5 - (harness->seconds() - last) - 0.05);
    EXPECT_EQ(testkit::runningSceneName(), "BathViewPart3");
    harness->advance(0.1);
    EXPECT_EQ(testkit::runningSceneName().rfind("BathViewPart4", 0), 0u) << testkit::runningSceneName();
    EXPECT_TRUE(engine::Director::instance().isInTransition());
    harness->advance(1.0);
    EXPECT_FALSE(engine::Director::instance().isInTransition());
    // The bath's touches count their 2 s from the fade's start.
    const BathViewPart4* bath = harness->find<BathViewPart4>();
    ASSERT_NE(bath, nullptr);
    harness->advance(2.5 - (harness->seconds() - last) - 0.05);
    // At 2.45 s the fade is long over, yet the bath still has no listener.
    EXPECT_EQ(bath->touchListener(), nullptr);
    harness->advance(0.1);
    EXPECT_NE(bath->touchListener(), nullptr);
}

TEST_F(BathViewPart3Test, TheBotHangsTheLaundry) {
    playBot(&testkit::playBathPart3);
    // 2 s to the listener, three 0.5 s waits for the peg, 0.5 s to the fade and its 1 s.
    EXPECT_GE(secondsSinceStart(), 5.0);
    // The upper bound leaves 7 s for six drags and the waits' rounding.
    EXPECT_LT(secondsSinceStart(), 12.0);
}

// A 3:4 screen shows more of the layer at its sides, so a peg parked at x 950 comes within reach
// of a finger.
class BathViewPart3TabletTest : public BathViewPart3Test {
protected:
    int screenWidth() const override { return 1536; }
    int screenHeight() const override { return 2048; }
};

TEST_F(BathViewPart3TabletTest, TheParkedPegInTheRightMarginCannotBePicked) {
    ready();
    hang(0);
    // A used peg is parked at (950, 186) until the next piece hangs.
    peg(0);
    harness->tick();
    EXPECT_NEAR_POINT(tool(Peg)->getPosition(), 950, 186);
    harness->audio().clearCalls();
    harness->touchDown(world({950, 186}));
    EXPECT_EQ(played("TapSound.mp3"), 0u);
    EXPECT_EQ(copiesOnLayer(), 0);
    harness->touchUp(world({950, 186}));
}

}  // namespace
