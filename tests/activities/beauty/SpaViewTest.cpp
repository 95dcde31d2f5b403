// The face spa played through real touches: its locks, thresholds and throttles,
// drops that keep partial work, the steamer's count, the tweezers' pacing and tip,
// the lemon clock, the way into the salon, and thumbnails hidden at scale 0.
#include <algorithm>
#include <string>
#include <vector>

#include "SpaSalonTestSupport.h"
#include "testkit/SceneName.h"

namespace {

using namespace spa_layout;
using engine::Vec2;

// Most tests bring the scene to the step they need with skipToPhase or by setting opacities
// directly, then press, move and lift as a player would. The typed helpers hide the base fixture's
// versions, and waitOffered allows 8 s here instead of 6.
class SpaViewTest : public BeautySceneTest<SpaView> {
protected:
    engine::Sprite* thumb(Tool tool) const { return scene->thumbnail(tool); }
    // A thumbnail at full opacity may still refuse a finger: the background can be busy, its scale
    // can be 0, or tag 10 can mark it as taken. All of these have to be ruled out before a press
    // is expected to work.
    bool offered(Tool tool) const {
        const engine::Sprite* t = thumb(tool);
        return idle() && t->isVisible() && t->getScaleX() > 0 && t->getOpacity() == 255 && t->getTag() != 10;
    }
    void waitOffered(Tool tool, double limit = 8) {
        ASSERT_TRUE(harness->waitUntil([&] { return offered(tool); }, limit)) << "tool " << tool;
    }
    // Takes an absolute harness time, not a duration, and stops on the first tick at or after it.
    // The result of the wait is dropped, so hitting the 60 s limit is not reported here.
    void advanceTo(double seconds) { harness->waitUntil([&] { return harness->seconds() >= seconds; }, 60); }

    // The hand-over after a towel moves the panel on a phase.
    void skipToPhase(int phase) {
        // Calls the hand-over directly instead of playing the tools: the towel's for phases 0 and
        // 1, the tweezers' for phase 2. The loop has no limit and relies on each call raising the
        // phase. No tool has been worked, so tests raise the opacity of later thumbnails, such as
        // the steamer, themselves.
        waitIdle();
        while (scene->phase() < phase) {
            scene->ToolsEntry(scene->phase() < 2 ? Towel : Tweezers);
            waitIdle();
        }
    }
    // A touch was claimed when its end is logged.
    bool tapClaimed(Vec2 at) {
        // The log is cleared first so that an earlier touch cannot count as this one. Anything a
        // test still wants from the log must be read before this call.
        harness->log().clear();
        harness->tap(at);
        return harness->log().contains("Vec2(");
    }
    // The mask gains 1 opacity per move and is finished by the 241st move, one past 240.
    void finishGreenMask() {
        waitOffered(GreenMask);
        press(thumb(GreenMask));
        moveAround(centreOf(scene->greenMask()), 241);
        lift(centreOf(scene->greenMask()));
    }
    // Where the tweezers' tip is, seen from the finger.
    Vec2 tipFromFinger() const { return SpaView::tweezerTip(*held()) - held()->getPosition(); }
};

TEST_F(SpaViewTest, InputIsLockedAtTheStartAndForTheWholeHandOverAfterAFaceStep) {
    const double start = harness->seconds();
    // The lock lasts 1.2 s, so one tap goes in at 1.1 s and must be refused, and one at 1.3 s must
    // be claimed.
    advanceTo(start + 1.1);
    EXPECT_FALSE(tapClaimed(centreOf(thumb(GreenMask)))) << "during the 1.2 s start lock";
    advanceTo(start + 1.3);
    EXPECT_TRUE(tapClaimed(centreOf(thumb(GreenMask))));

    press(thumb(GreenMask));
    moveAround(centreOf(scene->greenMask()), 241);
    const double done = harness->seconds();
    lift(centreOf(scene->greenMask()));
    // The shower is offered 1.8 s after the mask, but ToolsEntry locks again from 1 s to 3 s.
    advanceTo(done + 1.9);
    // Full opacity here goes with a refused tap: the shower already looks ready while the
    // hand-over's second lock is still running.
    EXPECT_EQ(thumb(Shower)->getOpacity(), 255);
    EXPECT_FALSE(tapClaimed(centreOf(thumb(Shower))));
    advanceTo(done + 2.9);
    EXPECT_FALSE(tapClaimed(centreOf(thumb(Shower))));
    advanceTo(done + 3.05);
    press(thumb(Shower));
    EXPECT_NE(held(), nullptr);
}

TEST_F(SpaViewTest, MaskAndShowerFinishOnTheirThresholdMoveAndRubSoundsAreThrottled) {
    waitOffered(GreenMask);
    // Taken from the live node so that the next touches can be placed 2 past its right edge. The
    // sway of 1 around that point does not reach the box.
    const engine::Rect box = scene->greenMask()->getBoundingBox();
    press(thumb(GreenMask));
    // Just outside the mask's box: nothing.
    moveAround(world({box.getMaxX() + 2, box.getMidY()}), 10);
    EXPECT_EQ(scene->greenMask()->getOpacity(), 0);
    EXPECT_EQ(played("shampoo rub.mp3"), 0u);

    // Opacity equals the number of hits so far. At 240 the tool is still held; one more move
    // passes the threshold, and the mask jumps to 255 instead of stopping at 241.
    moveAround(centreOf(scene->greenMask()), 240);
    EXPECT_EQ(scene->greenMask()->getOpacity(), 240);
    EXPECT_NE(held(), nullptr) << "not done at 240";
    moveAround(centreOf(scene->greenMask()), 1);
    EXPECT_EQ(scene->greenMask()->getOpacity(), 255);
    EXPECT_EQ(held(), nullptr) << "done on the 241st move";
    EXPECT_TRUE(harness->log().contains("Done"));
    EXPECT_FALSE(idle());
    // 241 moves take 4 s: the 2 s throttle lets the rub play at 0, 2 and 4 s at most.
    EXPECT_GE(played("shampoo rub.mp3"), 2u);
    EXPECT_LE(played("shampoo rub.mp3"), 3u);
    lift(centreOf(scene->greenMask()));

    waitOffered(Shower);
    press(thumb(Shower));
    // Rinsing runs the other way: 240 moves bring 255 down to 15, which is not enough, and the
    // next one reaches 14 and clears the mask to 0.
    moveAround(centreOf(scene->greenMask()), 255 - 15);
    EXPECT_EQ(scene->greenMask()->getOpacity(), 15);
    EXPECT_NE(held(), nullptr) << "not rinsed at 15";
    moveAround(centreOf(scene->greenMask()), 1);
    EXPECT_EQ(scene->greenMask()->getOpacity(), 0) << "rinsed at 14, then cleared";
    EXPECT_EQ(held(), nullptr);
    EXPECT_EQ(scene->noseDirt()->getOpacity(), 0);
    // The finger has not been lifted yet, so it is finishing the rinse that stops the loop, not a
    // drop.
    EXPECT_FALSE(harness->audio().isEffectPlaying(lastIdOf("shower.mp3")));
}

TEST_F(SpaViewTest, MovesAndDropsWhileTheBackgroundIsBusyAreIgnored) {
    waitOffered(GreenMask);
    const Vec2 mask = centreOf(scene->greenMask());
    press(thumb(GreenMask));
    moveAround(mask, 10);
    ASSERT_EQ(scene->greenMask()->getOpacity(), 10);
    const Vec2 copyAt = held()->getPosition();

    // Locks the background for a second in the middle of the drag. The 15 moves that follow take
    // 0.25 s, so they and the lift all fall inside the lock.
    scene->Touch_Method(1.0f);
    moveAround(mask, 10);
    moveAround(world({700, 1250}), 5);
    EXPECT_EQ(scene->greenMask()->getOpacity(), 10) << "moves under the lock";
    EXPECT_EQ(held()->getPosition(), copyAt) << "the copy stays where it was";
    lift(world({700, 1250}));
    EXPECT_NE(held(), nullptr) << "the drop under the lock is ignored: the tool is still held";
    EXPECT_FALSE(thumb(GreenMask)->isVisible());

    waitIdle();
    // The next finger carries on with the tool still held.
    harness->touchDown(mask);
    // The finger came down on the mask, not on the thumbnail, so this move works only because the
    // tool was never let go. It takes the mask from 10 to 11.
    moveAround(mask, 1);
    EXPECT_EQ(scene->greenMask()->getOpacity(), 11) << "the held tool works again after the lock";
    lift(world({700, 1250}));
    EXPECT_EQ(held(), nullptr);
}

// Where the arrow points on each pick (arrow layer, layer point) and where the tap
// hand goes on a drop: over the thumbnail, (x, y - 182 + 100) for the shower, the blue
// mask and the steamer, (x, y - 182 + 50) for the others.
TEST_F(SpaViewTest, EachToolShowsItsArrowOnThePickAndItsTapHandOnTheDrop) {
    struct Arrow {
        int layer;
        Vec2 at;
    };
    struct Row {
        Tool tool;
        std::vector<Arrow> arrows;
        Vec2 handAfterDrop;
    };
    // A thumbnail standing at y 230 gives 230 - 182 + 50 = 98 for the green mask and 230 - 182 +
    // 100 = 148 for the shower. The tweezers light two arrow layers and the presser four, so those
    // rows list several points.
    const std::vector<Row> rows = {
        {GreenMask, {{1, {367, 929}}}, {150, 98}},
        {Shower, {{1, {367, 929}}}, {334, 148}},
        {Towel, {{1, {313, 801}}}, {600, 98}},
        {BlueMask, {{1, {367, 799}}}, {150, 148}},
        {LeftLemon, {{1, {256, 778}}}, {166, 138}},
        {RightLemon, {{1, {530, 781}}}, {230, 138}},
        {Steamer, {{1, {403, 788}}}, {414, 148}},
        {Tweezers, {{1, {253, 892}}, {2, {511, 868}}}, {607, 138}},
        {Presser, {{1, {292, 928}}, {2, {474, 866}}, {3, {194, 614}}, {4, {559, 624}}}, {384, 98}},
    };
    // The hand positions in the table hold for this height only; with another adjustment they
    // would all shift.
    ASSERT_FLOAT_EQ(HeightAdjust, 182);
    const Vec2 away = world({700, 1250});
    for (const Row& row : rows) {
        SCOPED_TRACE("tool " + std::to_string(row.tool));
        waitIdle();
        // Only the tool under test on the panel, ready to pick.
        for (int tool = 0; tool < ToolCount; ++tool) thumb(static_cast<Tool>(tool))->setScale(0);
        engine::Sprite* t = thumb(row.tool);
        t->setScale(1);
        t->setVisible(true);
        t->setOpacity(255);
        // A tag left over from an earlier state could mark the tool as in use, so it is cleared
        // with the other properties.
        t->setTag(0);
        press(t);
        ASSERT_NE(held(), nullptr);
        harness->tick();
        for (const Arrow& arrow : row.arrows) {
            const Vec2 shown = scene->arrowHint(arrow.layer)->arrow()->getPosition();
            // One tick into its bob.
            EXPECT_NEAR(shown.x, arrow.at.x, 1.5) << "arrow layer " << arrow.layer;
            EXPECT_NEAR(shown.y, arrow.at.y, 1.5) << "arrow layer " << arrow.layer;
        }
        // The tool is dropped away from its target with no work done, which is the case that
        // brings up the tap hand.
        lift(away);
        ASSERT_EQ(held(), nullptr);
        EXPECT_EQ(scene->mainHint()->tapHand()->getPosition(), row.handAfterDrop);
    }
}

// The towel's wipe sound waits 1.15 s: once in the first 1.07 s of wiping, twice by 1.23 s.
TEST_F(SpaViewTest, TheTowelsWipeSoundPlaysAtMostOnceEveryOnePointOneFiveSeconds) {
    waitIdle();
    // Stands in for a finished shower: the drops and the towel are put straight into the state the
    // wiping needs.
    scene->showerDrops()->setOpacity(255);
    thumb(Towel)->setOpacity(255);
    const Vec2 drops = centreOf(scene->showerDrops());
    press(thumb(Towel));
    moveAround(drops, 1);
    EXPECT_EQ(played("towel clean.mp3"), 1u);
    // The 63 moves end 1.05 s after the first play, inside the 1.15 s throttle. Ten more make it
    // about 1.22 s, time enough for a second play.
    moveAround(drops, 63);
    EXPECT_EQ(played("towel clean.mp3"), 1u) << "1.07 s in";
    moveAround(drops, 10);
    EXPECT_EQ(played("towel clean.mp3"), 2u) << "1.23 s in";
    // The throttle holds back the sound alone: all 74 moves wiped, leaving 181.
    EXPECT_EQ(scene->showerDrops()->getOpacity(), 255 - 74);
    lift(drops);
}

TEST_F(SpaViewTest, ADropKeepsPartialWorkStopsTheLoopAndPutsTheThumbnailBack) {
    finishGreenMask();
    waitOffered(Shower);
    press(thumb(Shower));
    moveAround(centreOf(scene->greenMask()), 100);
    ASSERT_TRUE(harness->audio().isEffectPlaying(lastIdOf("shower.mp3")));
    // Lifted over the mask itself, so even a drop on the target counts as letting go when the work
    // is unfinished.
    lift(centreOf(scene->greenMask()));
    EXPECT_EQ(scene->greenMask()->getOpacity(), 155);
    EXPECT_FALSE(harness->audio().isEffectPlaying(lastIdOf("shower.mp3")));
    EXPECT_TRUE(thumb(Shower)->isVisible());
    // With the tag back at 0 the tool can be picked again, which the next press relies on.
    EXPECT_EQ(thumb(Shower)->getTag(), 0);
    EXPECT_EQ(held(), nullptr);

    press(thumb(Shower));
    moveAround(centreOf(scene->greenMask()), 1);
    EXPECT_EQ(scene->greenMask()->getOpacity(), 154) << "the next pick goes on from there";
    lift(centreOf(scene->greenMask()));

    skipToPhase(1);
    press(thumb(BlueMask));
    // Unlike the shower, the blue mask leaves its thumbnail in place while held and swaps the
    // image; the drop restores the first image.
    EXPECT_TRUE(thumb(BlueMask)->isVisible());
    EXPECT_EQ(thumb(BlueMask)->getFileName(), "Spa_Thumb_BlueMask1.png");
    lift(world({700, 1200}));
    EXPECT_EQ(thumb(BlueMask)->getFileName(), "Spa_Thumb_BlueMask.png");
}

TEST_F(SpaViewTest, TheSteamerNeedsSeventyOverlappingMovesInOneDrag) {
    skipToPhase(2);
    thumb(Steamer)->setOpacity(255);  // as the lemon clock leaves it
    const Vec2 body = centreOf(scene->steamTarget());
    // One move short of the 70 needed. Together with the 69 later on, 138 moves hit the body
    // without finishing, because a lift throws the count away.
    drag(thumb(Steamer), body, 69);
    press(thumb(Steamer));
    EXPECT_EQ(scene->steamCount(), 0) << "the count starts again at each pick";
    moveAround(world({700, 1250}), 20);
    EXPECT_EQ(scene->steamCount(), 0) << "moves away from the body do not count";
    moveAround(body, 69);
    EXPECT_NE(held(), nullptr) << "not done after 69 moves";
    moveAround(body, 1);
    EXPECT_EQ(held(), nullptr) << "done on the 70th";
    // The step is done but its hand-over has not yet run, so the background stays free for the
    // moment. The next tick runs the call-back and sets the lock.
    EXPECT_TRUE(idle()) << "the hand-over waits for the copy's call-back";
    harness->tick();
    EXPECT_FALSE(idle());
    harness->advance(1.0);
    EXPECT_EQ(thumb(Steamer)->getOpacity(), 150);
    EXPECT_EQ(thumb(Tweezers)->getOpacity(), 255);
}

TEST_F(SpaViewTest, TweezersPluckOneHairPerAnimationAtTheirTipAndFiveEndTheStep) {
    skipToPhase(2);
    thumb(Tweezers)->setOpacity(255);  // as the steamer's hand-over leaves it
    press(thumb(Tweezers));
    ASSERT_NE(held(), nullptr);
    const Vec2 tip = tipFromFinger();
    const auto plucked = [&] {
        int count = 0;
        for (int hair = 0; hair < 6; ++hair) count += scene->hair(hair)->getTag() == 2;
        return count;
    };
    // One sweep over all six hairs in 0.1 s.
    for (int hair = 0; hair < 6; ++hair) {
        harness->tick();
        // Moves the finger so that the tip, not the copy's centre, lies on the hair. Six hairs are
        // crossed in six ticks, yet one is plucked, because the pluck still running holds back the
        // others.
        harness->touchMove(centreOf(scene->hair(hair)) - tip);
    }
    EXPECT_EQ(plucked(), 1);
    EXPECT_EQ(played("Eye brow hair pick.mp3"), 1u);

    // The copy itself over an unplucked hair, its tip elsewhere: nothing, however long.
    harness->advance(0.3);
    // The pause before this leaves time for the first pluck to pass, so what is tested is the
    // tip's position and not the pacing.
    moveAround(centreOf(scene->hair(1)), 20);
    EXPECT_EQ(plucked(), 1);

    // Holds the tip on one hair until its opacity starts to drop, for at most 20 ticks, then goes
    // to the next. The loop ends early once the fifth pluck takes the tweezers away.
    for (int hair = 1; hair < 6 && held(); ++hair) {
        for (int hold = 0; hold < 20 && scene->hair(hair)->getOpacity() == 255; ++hold) {
            harness->tick();
            harness->touchMove(centreOf(scene->hair(hair)) - tip);
        }
    }
    EXPECT_EQ(plucked(), 5) << "five of the six end the step";
    EXPECT_EQ(played("Eye brow hair pick.mp3"), 5u);
    EXPECT_EQ(held(), nullptr);
    // The sixth hair was never plucked, yet it is gone as well: finishing the step clears whatever
    // is left.
    for (int hair = 0; hair < 6; ++hair) EXPECT_EQ(scene->hair(hair)->getOpacity(), 0) << "hair " << hair + 1;
    EXPECT_FALSE(idle());
}

TEST_F(SpaViewTest, TheLemonClockStartsOnTheSecondSliceAndOffersTheSteamerWhenItCloses) {
    skipToPhase(2);
    drag(thumb(LeftLemon), centreOf(scene->leftSlice()), 1);
    EXPECT_TRUE(scene->leftSlice()->isVisible());
    EXPECT_FALSE(scene->closedEyes()->isVisible());
    // Dropped away from the eye, the second slice is not placed and its thumbnail returns, so the
    // clock must not start.
    drag(thumb(RightLemon), world({700, 1200}), 1);
    EXPECT_FALSE(scene->rightSlice()->isVisible());
    EXPECT_TRUE(idle()) << "no clock on one slice";
    EXPECT_TRUE(thumb(RightLemon)->isVisible());

    drag(thumb(RightLemon), centreOf(scene->rightSlice()), 1);
    const double placed = harness->seconds();
    EXPECT_FALSE(idle());
    advanceTo(placed + 1.0);
    EXPECT_TRUE(harness->audio().isEffectPlaying(lastIdOf("timer.mp3")));
    advanceTo(placed + 3.9);
    EXPECT_FALSE(idle());
    EXPECT_EQ(scene->clockPopup()->getScale(), 1);
    advanceTo(placed + 4.05);
    // Input is free again about 1.4 s before the steamer is offered. Its thumbnail is still at 100
    // at 5.3 s and reaches 255 by 5.45 s, so a free background alone does not mean the next tool
    // is ready.
    EXPECT_TRUE(idle()) << "the lock is 4 s, shorter than the clock";
    advanceTo(placed + 5.3);
    EXPECT_EQ(thumb(Steamer)->getOpacity(), 100);
    advanceTo(placed + 5.45);
    EXPECT_EQ(thumb(Steamer)->getOpacity(), 255);
    EXPECT_FALSE(scene->leftSlice()->isVisible());
    EXPECT_FALSE(scene->rightSlice()->isVisible());
    EXPECT_TRUE(scene->closedEyes()->isVisible());
    EXPECT_EQ(thumb(LeftLemon)->getOpacity(), 150);
    EXPECT_FALSE(harness->audio().isEffectPlaying(lastIdOf("timer.mp3")));
}

TEST_F(SpaViewTest, TheLastPimpleFadesIntoTheSalonTwoAndAHalfSecondsLater) {
    skipToPhase(3);
    press(thumb(Presser));
    for (int pimple = 0; pimple < 4; ++pimple) {
        harness->tick();
        // The probe stands at (touch x - 50, touch y + 50).
        harness->touchMove(centreOf(scene->pimple(pimple)) - Vec2{-50, 50});
    }
    const double pressed = harness->seconds();
    // Four presses on successive ticks give four sounds, so no throttle holds this one back.
    EXPECT_EQ(played("Pimple push.mp3"), 4u);
    lift(world({384, 600}));
    EXPECT_EQ(scene->phase(), 4);
    EXPECT_EQ(held(), nullptr);
    EXPECT_FALSE(idle());
    EXPECT_FALSE(tapClaimed(world({384, 700}))) << "locked until the salon";
    ASSERT_TRUE(harness->waitUntil([] { return testkit::runningSceneName() == "Salon"; }, 4));
    // The swap waits for the next tick, and the tick that starts an action adds no time to it.
    EXPECT_NEAR(harness->seconds() - pressed, 2.5, 2.5 / 60);
    // The salon is already the running scene while the fade goes on; the transition ends about a
    // second later, 3.5 s after the last press.
    EXPECT_TRUE(engine::Director::instance().isInTransition());
    ASSERT_TRUE(harness->waitUntil([] { return !engine::Director::instance().isInTransition(); }, 2));
    EXPECT_NEAR(harness->seconds() - pressed, 2.5 + 1.0, 2.5 / 60);
}

TEST_F(SpaViewTest, FaceAndMarksDrawInTheirListedOrderWithTheHeadTopOverTheEyes) {
    // Here the head top comes after both pairs of eyes, whereas the salon adds it before them. The
    // slices come last, so they cover the eyes and the brow hairs.
    const SpaCharacter& c = scene->character();
    std::vector<const engine::Node*> order = {scene->background(),
                                              c.parts[SpaCharacter::Face],
                                              c.parts[SpaCharacter::LeftSide],
                                              c.parts[SpaCharacter::RightSide],
                                              c.parts[SpaCharacter::Body],
                                              c.openEyes,
                                              c.closedEyes,
                                              c.parts[SpaCharacter::HeadTop],
                                              scene->noseDirt(),
                                              scene->blueMask(),
                                              scene->greenMask(),
                                              scene->showerDrops()};
    for (int hair = 0; hair < 6; ++hair) order.push_back(scene->hair(hair));
    order.push_back(scene->leftSlice());
    order.push_back(scene->rightSlice());
    expectDrawnInOrder(order);
}

// A design-sized window: integer mouse points can land exactly on a scale-0 thumbnail's anchor.
class SpaViewOnADesignSizedScreenTest : public SpaViewTest {
protected:
    int screenWidth() const override { return 768; }
    int screenHeight() const override { return 1300; }
};

TEST_F(SpaViewOnADesignSizedScreenTest, ToolsHiddenAtScaleZeroCannotBePickedAtTheirAnchor) {
    ASSERT_EQ(HeightAdjust, 0);
    waitIdle();
    // At scale 0 a thumbnail's box shrinks to the single point of its anchor, so this exact point
    // is the one place where a hit test could still find it. The wait before it rules out the
    // start lock as the reason for the refusal.
    harness->touchDown({384, 230});  // the presser's anchor, phase 0
    EXPECT_EQ(held(), nullptr);
    lift({384, 230});

    finishGreenMask();
    waitIdle();
    harness->touchDown({150, 230});  // the blue mask's anchor, under the used green one
    EXPECT_EQ(held(), nullptr);
    lift({150, 230});
    // The phase has not moved on, so the blue mask was still meant to be hidden when it was
    // touched.
    EXPECT_EQ(scene->phase(), 0);
}

}  // namespace
