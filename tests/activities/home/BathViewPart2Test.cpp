// The washing machine: its rules by the marks of door, drawer and button, the locks
// after the door opens, the pour and the start, the pick order where the clothes
// overlap, the button that waits for the wash to be over, the scoop used once, and
// the clock tick that must not outlive the scene.
#include <functional>

#include "BathTestSupport.h"
#include "activities/home/BathViewPart2.h"
#include "core/LevelTable.h"
#include "testkit/bots/BathBot.h"

namespace {

using namespace bath2_layout;
using engine::Vec2;

// Drives the washing machine through helpers that build on each other: ready, door open, clothes
// in, drawer open, scoop poured, wash started. The machine keeps its state in the opacities of
// door, drawer and button, so marks() reads all three as one value, and a tap that has no rule
// must leave them as they were.
class BathViewPart2Test : public BathSceneTest<BathViewPart2> {
protected:
    engine::Sprite* door() const { return scene->part(Door); }
    engine::Sprite* drawer() const { return scene->part(Drawer); }
    engine::Sprite* button() const { return scene->part(Button); }
    engine::Sprite* tool(int index) const { return scene->tool(index); }
    void ready() { advanceToSinceStart(2.05); }
    void tap(const engine::Node* node) { tapAt(centreOf(node)); }
    std::tuple<int, int, int> marks() const { return {door()->getOpacity(), drawer()->getOpacity(), button()->getOpacity()}; }

    // Opening the door starts a one-second lock on the clothes; a drag begun sooner would pick
    // nothing.
    void openDoorAndWait() {
        tap(door());
        harness->advance(1.05);
    }
    // Goes from index 2 down because the pieces overlap and the highest is on top; the other order
    // could pick a different piece than the one named.
    void loadAll() {
        for (int piece = 2; piece >= 0; --piece) dragTo(centreOf(tool(piece)), world({380.4f, 620.4f}));
    }
    // Ready to pour: clothes in, door shut, drawer open, scoop home.
    void toOpenDrawer() {
        ready();
        openDoorAndWait();
        loadAll();
        tap(door());
        tap(drawer());
        // Gives the scoop time to reach (400, 1100), where pourScoop() picks it up.
        harness->advance(0.6);
    }
    void pourScoop() { dragTo(centreOf(tool(Scoop)), world({221, 914})); }
    // Poured, the drawer shut, the button ready.
    void toReadyButton() {
        toOpenDrawer();
        pourScoop();
        // The pour holds touches off for 3 s, so an earlier tap would not shut the drawer.
        harness->advance(3.05);
        tap(drawer());
    }
    double pressedAt = 0;
    void startWash() {
        toReadyButton();
        tap(button());
        pressedAt = harness->seconds();
    }
    // Takes seconds counted from the press, not a further wait: calls with 1.05 and then 3.2 move
    // on by about 2.15 s the second time.
    void advanceSincePress(double seconds) { harness->advance(seconds - (harness->seconds() - pressedAt)); }
};

// The door's mark falls 254 when opened, 253 when loaded, 252 when shut. Shutting it also takes
// the drawer to 254, which lets the drawer open and drop to 253. Between these steps the test taps
// the parts whose turn it is not.
TEST_F(BathViewPart2Test, TheMachineAnswersOnlyTheRuleOfItsStateAndTheMarksGoInOrder) {
    ready();
    using Marks = std::tuple<int, int, int>;
    EXPECT_EQ(marks(), (Marks{255, 255, 255}));
    // Nothing to do yet on drawer or button.
    tap(drawer());
    tap(button());
    EXPECT_EQ(played("TapSound.mp3"), 0u);
    EXPECT_EQ(marks(), (Marks{255, 255, 255}));

    tap(door());
    EXPECT_EQ(marks(), (Marks{254, 255, 255}));
    EXPECT_EQ(door()->getFileName(), "BV_Machine1_Part3_2.png");
    EXPECT_EQ(played("open_slider.mp3"), 1u);
    EXPECT_NEAR_POINT(tapHandAt(), 615.6, 156);
    harness->advance(1.05);
    // The open door, while loading, has no rule.
    tap(door());
    tap(drawer());
    EXPECT_EQ(marks(), (Marks{254, 255, 255}));
    EXPECT_EQ(played("open_slider.mp3"), 1u);

    loadAll();
    EXPECT_EQ(marks(), (Marks{253, 255, 255}));
    EXPECT_NEAR_POINT(tapHandAt(), 243, 626.4);
    for (int piece = 0; piece < 3; ++piece) {
        EXPECT_EQ(tool(piece)->getOpacity(), 254);
        EXPECT_NEAR_POINT(tool(piece)->getPosition(), 380.4, 620.4);
    }
    // The pieces shrink by different amounts in the drum, so one scale cannot stand for all three.
    EXPECT_FLOAT_EQ(tool(2)->getScaleX(), 0.6f);
    EXPECT_FLOAT_EQ(tool(0)->getScaleX(), 0.8f);
    tap(button());
    EXPECT_EQ(marks(), (Marks{253, 255, 255}));

    tap(door());
    EXPECT_EQ(marks(), (Marks{252, 254, 255}));
    EXPECT_EQ(door()->getFileName(), "BV_Machine1_Part3.png");
    EXPECT_NEAR_POINT(tapHandAt(), 228, 853.2);
    tap(drawer());
    EXPECT_EQ(marks(), (Marks{252, 253, 255}));
    EXPECT_EQ(drawer()->getFileName(), "BV_Machine1_Part6_2.png");
    EXPECT_NEAR_POINT(tapHandAt(), 400, 1100);
    // With the drawer open and nothing poured, neither the button nor a second tap on the drawer
    // has a rule.
    tap(button());
    tap(drawer());
    EXPECT_EQ(marks(), (Marks{252, 253, 255}));
}

TEST_F(BathViewPart2Test, TheClothesWaitOneSecondAfterTheDoorOpensAndTheTopPieceIsTakenFirst) {
    ready();
    tap(door());
    const double opened = harness->seconds();
    // Stops at 0.9 s after the opening, just inside the lock; the time the tap itself took is
    // subtracted.
    harness->advance(0.9 - (harness->seconds() - opened));
    harness->audio().clearCalls();
    tapAt(world({600, 186}));
    EXPECT_EQ(played("TapSound.mp3"), 0u);
    harness->advance(1.0 - (harness->seconds() - opened));
    // One more tick carries the clock past the 1 s boundary, where rounding could otherwise leave
    // the lock on.
    harness->tick();
    harness->touchDown(world({600, 186}));
    ASSERT_NE(copy(), nullptr);
    // Tag 2 names the topmost of the pieces under this point.
    EXPECT_EQ(copy()->getTag(), 2);
    harness->tick();
    harness->touchUp(world({400, 400}));
    harness->tick();
    EXPECT_TRUE(tool(2)->isVisible());
    EXPECT_NEAR_POINT(tapHandAt(), 580, 196);
    EXPECT_EQ(copiesOnLayer(), 0);
}

// Follows one pour from the move that starts it: the sound comes between 0.55 and 0.65 s, the copy
// is gone and the drawer marked 252 by 2.1 s, and touches return at 3 s.
TEST_F(BathViewPart2Test, ThePourTipsTheScoopFillsTheDrawerAndHoldsTouchesOffThreeSeconds) {
    toOpenDrawer();
    harness->audio().clearCalls();
    harness->touchDown(centreOf(tool(Scoop)));
    harness->tick();
    harness->touchMove(world({221, 914}));
    // The pour begins on the move, with the finger still down, so its times count from here and
    // not from the release.
    const double poured = harness->seconds();
    ASSERT_NE(copy(), nullptr);
    // Keeps the pointer from before the release, because the later checks must look at this same
    // copy.
    engine::Sprite* scoopCopy = copy();
    EXPECT_EQ(scoopCopy->getFileName(), "BV_PowderUseTool1.png");
    // The pouring scoop leaves the finger at (221, 914) and takes a fixed place of its own.
    EXPECT_NEAR_POINT(scoopCopy->getPosition(), 300, 984);
    harness->touchUp(world({221, 914}));
    EXPECT_TRUE(copy() != nullptr) << "the drop does not take back a scoop that pours";

    harness->advance(0.55);
    EXPECT_EQ(played("flour pour.mp3"), 0u);
    harness->advance(0.1);
    EXPECT_EQ(played("flour pour.mp3"), 1u);
    EXPECT_TRUE(scene->detergent()->isBusy());
    ASSERT_EQ(scoopCopy->getChildren().size(), 1u);
    EXPECT_NEAR_POINT(scoopCopy->getChildren().front()->getPosition(), 70, 160);
    EXPECT_FLOAT_EQ(scoopCopy->getChildren().front()->getRotation(), 30);

    harness->advance(2.1 - (harness->seconds() - poured) + 0.02);
    EXPECT_EQ(drawer()->getOpacity(), 252);
    EXPECT_NEAR_POINT(tapHandAt(), 223.2, 850.8);
    EXPECT_EQ(copiesOnLayer(), 0);
    EXPECT_FLOAT_EQ(scene->detergent()->getScaleY(), 0.5f);
    harness->advance(2.5 - (harness->seconds() - poured));
    tap(drawer());
    EXPECT_EQ(drawer()->getOpacity(), 252) << "the listener is still off";
    harness->advance(3.0 - (harness->seconds() - poured) + 0.02);
    tap(drawer());
    EXPECT_EQ(drawer()->getOpacity(), 251);
    // One tap does both: it shuts the drawer and readies the button.
    EXPECT_EQ(button()->getOpacity(), 254);
    EXPECT_FLOAT_EQ(scene->detergent()->getScaleX(), 0);
}

TEST_F(BathViewPart2Test, TheSpentScoopCannotBePickedAgain) {
    toOpenDrawer();
    pourScoop();
    harness->advance(3.1);
    harness->audio().clearCalls();
    // Uses the fixed home point instead of asking the sprite, so the touch lands where the scoop
    // used to be picked.
    const Vec2 scoopHome = world({400, 1100});
    harness->touchDown(scoopHome);
    EXPECT_EQ(played("TapSound.mp3"), 0u);
    EXPECT_EQ(copiesOnLayer(), 0);
    harness->touchUp(scoopHome);
}

// The button takes a second tap to release. At 3.2 s that tap does nothing; after 5 s it sets the
// door back to 255, so the door can be opened again, and marks the button 253.
TEST_F(BathViewPart2Test, TheButtonReleasesOnlyOnceTheWashIsOverAndTheClothesComeOutClean) {
    startWash();
    EXPECT_EQ(button()->getFileName(), "BV_Machine1_Part5_2.png");
    advanceSincePress(1.05);
    EXPECT_TRUE(loopStillPlaying("NFF-clock-tick.mp3"));
    EXPECT_TRUE(scene->part(Drum)->isBusy());
    advanceSincePress(3.2);
    harness->audio().clearCalls();
    tap(button());
    EXPECT_EQ(played("TapSound.mp3"), 0u);
    EXPECT_EQ(door()->getOpacity(), 252);
    EXPECT_EQ(button()->getFileName(), "BV_Machine1_Part5_2.png");
    EXPECT_FALSE(loopStillPlaying("NFF-clock-tick.mp3")) << "the tick stops at the wash's end (+4 s)";

    advanceSincePress(5.0);
    harness->tick();
    EXPECT_EQ(scene->dial()->getTag(), 1);
    EXPECT_NEAR_POINT(scene->dial()->getPosition(), 1360, 1032);
    tap(button());
    EXPECT_EQ(door()->getOpacity(), 255);
    EXPECT_EQ(button()->getFileName(), "BV_Machine1_Part5.png");
    EXPECT_EQ(button()->getOpacity(), 253);
    EXPECT_NEAR_POINT(tapHandAt(), 387.6, 654);
    tap(door());
    for (int piece = 0; piece < 3; ++piece)
        EXPECT_EQ(tool(piece)->getFileName(), "BV_CleanCloth" + std::to_string(piece + 1) + ".png");
    EXPECT_NEAR_POINT(tapHandAt(), 368.4, 592.8);

    // The scoop's home after the wash: still nothing to pick, no second wash.
    harness->advance(1.05);
    tapAt(world({400, 1100}));
    EXPECT_EQ(button()->getOpacity(), 253);
    // The dial still parked at x 1360 and the button still at 253 show that no new wash has begun.
    EXPECT_NEAR_POINT(scene->dial()->getPosition(), 1360, 1032);
}

TEST_F(BathViewPart2Test, LeavingMidWashStopsTheClockTick) {
    startWash();
    advanceSincePress(1.5);
    // Without this check the last expectation would also pass if the tick had never started.
    ASSERT_TRUE(loopStillPlaying("NFF-clock-tick.mp3"));
    // As the exit popup's yes does: the level list replaces the scene.
    engine::Director::instance().replaceScene(createLevelScreen());
    advanceSincePress(3.0);
    EXPECT_EQ(testkit::runningSceneName(), "LevelScreen");
    EXPECT_FALSE(loopStillPlaying("NFF-clock-tick.mp3"));
}

TEST_F(BathViewPart2Test, CleanClothesGoBackToTheirBasketPlacesAndTheDryingLineFollows) {
    startWash();
    advanceSincePress(5.05);
    tap(button());
    tap(door());
    harness->advance(1.05);
    // All three pieces lie on this one drum point, so each drag starts here and takes the highest
    // index still inside.
    const Vec2 drum = world({380.4f, 620.4f});
    dragTo(drum, world({400, 300}));
    harness->tick();
    EXPECT_EQ(copiesOnLayer(), 0);
    EXPECT_NEAR_POINT(tool(2)->getPosition(), 380.4, 620.4);
    EXPECT_NEAR_POINT(tapHandAt(), 380.4, 620.4);

    const Vec2 basket = world({615.6f, 156});
    for (int piece = 2; piece >= 0; --piece) {
        dragTo(drum, basket);
        // 245 marks a clean piece back in the basket, apart from the 254 it had in the drum.
        EXPECT_EQ(tool(piece)->getOpacity(), 245);
        EXPECT_NEAR_POINT(tool(piece)->getPosition(), kTools[static_cast<std::size_t>(piece)].position.x,
                          kTools[static_cast<std::size_t>(piece)].position.y);
    }
    const double last = harness->seconds();
    harness->advance(0.3);
    harness->audio().clearCalls();
    tapAt(basket);
    EXPECT_EQ(played("TapSound.mp3"), 0u);
    // Lands at 0.55 s after the last piece, and the next advance at 0.65 s, so the change to the
    // drying line is pinned to about 0.6 s.
    harness->advance(0.6 - (harness->seconds() - last) - 0.05);
    EXPECT_EQ(testkit::runningSceneName(), "BathViewPart2");
    harness->advance(0.1);
    EXPECT_EQ(testkit::runningSceneName().rfind("BathViewPart3", 0), 0u) << testkit::runningSceneName();
}

TEST_F(BathViewPart2Test, TheBotWashesTheClothesThroughEveryLock) {
    playBot(&testkit::playBathPart2);
    // 13.1 s of locks and waits a perfect player cannot avoid.
    EXPECT_GE(secondsSinceStart(), 13.1);
    EXPECT_LT(secondsSinceStart(), 2 * 13.1);
}

}  // namespace
