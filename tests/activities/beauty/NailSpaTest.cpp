// The nail spa played through real touches: the spray's pacing and the bar, the
// wipes' odd steps and kept partial work, the clippers' order and return, every
// lock window, and the way into the manicure scene.
#include <algorithm>
#include <string>
#include <vector>

#include "SpaSalonTestSupport.h"
#include "activities/beauty/NailSpa.h"
#include "activities/beauty/NailSpaPopUp1.h"
#include "testkit/SceneName.h"

namespace {

using namespace nail_spa_layout;
using engine::Vec2;

// One frame at 60 per second, in seconds. The lock tests probe two of these after a deadline, and
// the pacing test forgives half of one.
constexpr double kTick = 1.0 / 60;

class NailSpaTest : public BeautySceneTest<NailSpa> {
protected:
    int level() const override { return 3; }

    engine::Sprite* thumb(int tool) const { return scene->thumbnail(tool); }
    float bar() const { return scene->progressBar()->getPercentage(); }
    // A touch on the thumbnail: was a tool picked? The finger is lifted again unless keep.
    bool tryPick(int tool, bool keep = false) {
        press(thumb(tool));
        // Read while the finger is still down, because lifting it may put the tool back and hide a
        // pick that worked.
        const bool picked = scene->heldToolIndex() == tool;
        // A failed pick is lifted even with keep, so the next press never starts with a finger
        // already on the screen.
        if (!keep || !picked) harness->touchUp(centreOf(thumb(tool)));
        return picked;
    }

    // A germ counts as sprayed once its opacity leaves 255. A move lasts one tick, so 40 moves are
    // 0.67 s, about twice the 0.3 s between kills. The cap makes a dead spray fail the test
    // instead of hanging it.
    void sprayAll() {
        waitOffered(Spray);
        press(thumb(Spray));
        for (int germ = 0; germ < kGermCount; ++germ)
            for (int move = 0; move < 40 && scene->germ(germ)->getOpacity() == 255; ++move)
                moveTo(centreOf(scene->germ(germ)));
        lift(centreOf(scene->germ(kGermCount - 1)));
        // ASSERT needs a void function and returns only from this helper. The calling test carries
        // on with the failure recorded.
        ASSERT_EQ(held(), nullptr) << "the spray should be done";
    }
    // Rubs around at until the tool lets go (or 300 moves).
    void rubUntilDone(Vec2 at) {
        // A wipe from 255 takes 118 moves a hand, so even one hand after the other needs 236 and
        // stays under the cap.
        for (int move = 0; move < 300 && held(); ++move) moveAround(at, 1);
        lift(at);
    }
    void towelBoth() {
        waitOffered(Towel);
        press(thumb(Towel));
        // Rubbing around the midpoint has to reach both hands, since the towel is let go only when
        // neither is wet any more.
        rubUntilDone((centreOf(scene->wetness(LeftHand)) + centreOf(scene->wetness(RightHand))) * 0.5f);
    }
    void removeHair() {
        waitOffered(HairRemover);
        press(thumb(HairRemover));
        // 117 moves leave 255 - 234 = 21 and the next one clears the hand, so 118 finish the left
        // exactly and the rest of the stroke goes to the right.
        moveAround(centreOf(scene->hair(LeftHand)), 118);
        rubUntilDone(centreOf(scene->hair(RightHand)));
    }
    void cut(Hand hand) {
        waitOffered(Clippers);
        press(thumb(Clippers));
        moveTo(centreOf(scene->nail(hand)));
        // The finger leaves at once, but the clippers stay out until the cut has played for 2 s.
        // That is why the helper then waits up to 3 s for them to be gone.
        lift(centreOf(scene->nail(hand)));
        ASSERT_TRUE(harness->waitUntil([&] { return held() == nullptr; }, 3));
    }
};

TEST_F(NailSpaTest, TheSprayKillsOneGermPerThirdOfASecondAndFillsTheBarBySixteenAndAHalf) {
    waitOffered(Spray);
    press(thumb(Spray));
    // One sweep over all six germs in 0.2 s sprays only the first.
    double lastKill = 0;
    for (int germ = 0; germ < kGermCount; ++germ)
        for (int move = 0; move < 2; ++move) {
            moveTo(centreOf(scene->germ(germ)));
            // Zero stands for "not seen yet", so only the first sighting is stored. The gap to the
            // second germ is measured from it.
            if (lastKill == 0 && scene->germ(0)->getOpacity() == 254) lastKill = harness->seconds();
        }
    // A killed germ sits at 254, a change the eye cannot see, so the tests use it as the mark that
    // tells it from a living one at 255.
    int sprayed = 0;
    for (int germ = 0; germ < kGermCount; ++germ) sprayed += scene->germ(germ)->getOpacity() == 254;
    EXPECT_EQ(sprayed, 1);
    EXPECT_EQ(scene->germ(0)->getOpacity(), 254);
    EXPECT_FLOAT_EQ(bar(), 16.5f);

    for (int germ = 1; germ < kGermCount; ++germ) {
        SCOPED_TRACE("germ " + std::to_string(germ + 1));
        for (int move = 0; move < 40 && scene->germ(germ)->getOpacity() == 255; ++move)
            moveTo(centreOf(scene->germ(germ)));
        ASSERT_EQ(scene->germ(germ)->getOpacity(), 254);
        // Kills land on whole ticks and 0.3 s is 18 of them. Half a tick forgives rounding in the
        // clock but still catches a kill one tick early.
        EXPECT_GE(harness->seconds() - lastKill, 0.3 - kTick / 2);
        lastKill = harness->seconds();
        // The last germ is left out because finishing overrides the steps: 6 x 16.5 would give 99
        // and 3 x 70 only 210, not the 100 and 255 expected below.
        if (germ < kGermCount - 1) {
            EXPECT_FLOAT_EQ(bar(), 16.5f * static_cast<float>(germ + 1));
            // Germs 1-3 wet the left hand, 4-6 the right, 70 each.
            const int left = std::min(germ + 1, 3);
            // After the fifth germ, for example, left is 3 and right is 2, so the hands stand at
            // 210 and 140.
            const int right = germ + 1 - left;
            EXPECT_EQ(scene->wetness(LeftHand)->getOpacity(), 70 * left);
            EXPECT_EQ(scene->wetness(RightHand)->getOpacity(), 70 * right);
        }
    }
    // The sixth passes 97: the bar fills, both hands are soaked, the spray goes back.
    EXPECT_FLOAT_EQ(bar(), 100);
    EXPECT_EQ(scene->wetness(LeftHand)->getOpacity(), 255);
    EXPECT_EQ(scene->wetness(RightHand)->getOpacity(), 255);
    EXPECT_EQ(held(), nullptr);
    EXPECT_TRUE(thumb(Spray)->isVisible());
    EXPECT_EQ(thumb(Spray)->getTag(), 0);
    EXPECT_EQ(thumb(Spray)->getOpacity(), 150);
    EXPECT_EQ(played("spray short 2.mp3"), 6u);
    // The kill sound need not come with the kill itself, so it gets another second before it is
    // counted.
    harness->advance(1.0);
    EXPECT_EQ(played("germ kill 1.mp3"), 6u);
}

TEST_F(NailSpaTest, ArrowsPointAtWhatThePickedToolStillHasToDoEachOnItsOwnLayer) {
    const auto arrowAt = [&](int layer) { return scene->arrowHint(layer)->arrow()->getPosition(); };
    waitOffered(Spray);
    press(thumb(Spray));
    harness->tick();
    for (int germ = 0; germ < kGermCount; ++germ)
        EXPECT_EQ(arrowAt(germ), (scene->germ(germ)->getPosition() + Vec2{0, 70})) << "germ " << germ + 1;
    // The layer just past the last germ must stay parked, which shows that no more arrows are out
    // than there are targets.
    EXPECT_EQ(arrowAt(kGermCount), HintAnimation::kArrowParking);
    // Letting go over the thumbnail hands the spray back unused, so that sprayAll can pick it up
    // afresh.
    lift(centreOf(thumb(Spray)));

    sprayAll();
    towelBoth();
    removeHair();
    cut(LeftHand);
    waitOffered(Clippers);
    press(thumb(Clippers));
    harness->tick();
    // Layers go to the remaining targets in order, not to fixed nails: with the left one cut, the
    // right nail moves up to layer 0.
    EXPECT_EQ(arrowAt(0), (scene->nail(RightHand)->getPosition() + Vec2{0, 20})) << "only the nail still long";
    EXPECT_EQ(arrowAt(1), HintAnimation::kArrowParking);
    lift(centreOf(thumb(Clippers)));
}

// Towel and hair remover obey the same wipe rules, so a case needs only the tool and the NailSpa
// member function that returns the sprite it fades on a given hand.
struct WipeCase {
    const char* name;
    int tool;
    engine::Sprite* (NailSpa::*target)(Hand) const;
};

class NailSpaWipeTest : public NailSpaTest, public ::testing::WithParamInterface<WipeCase> {};

TEST_P(NailSpaWipeTest, TwoAMoveFrom255EndsBelowTwentyAndADropKeepsWhatWasDone) {
    const WipeCase& wipe = GetParam();
    sprayAll();
    // The tools are offered in order, so the hair remover would never be offered while the hands
    // are still wet.
    if (wipe.tool == HairRemover) towelBoth();
    engine::Sprite* left = (scene->*wipe.target)(LeftHand);
    engine::Sprite* right = (scene->*wipe.target)(RightHand);
    waitOffered(wipe.tool);
    // The frame comes back empty a little after the tool is offered.
    ASSERT_TRUE(harness->waitUntil([&] { return bar() == 0; }, 1));

    press(thumb(wipe.tool));
    moveAround(centreOf(left), 117);
    EXPECT_EQ(left->getOpacity(), 21) << "255 - 2 x 117";
    EXPECT_EQ(bar(), 0);
    // Counted just before the finishing move, so bursts from earlier steps do not matter.
    const std::size_t bursts = played("PARTICLE.mp3");
    moveAround(centreOf(left), 1);
    EXPECT_EQ(left->getOpacity(), 0) << "19 is below 20: set to 0, never wrapped";
    EXPECT_EQ(bar(), 50);
    EXPECT_EQ(played("PARTICLE.mp3"), bursts + 1);

    moveAround(centreOf(right), 60);
    EXPECT_EQ(right->getOpacity(), 135);
    lift(centreOf(right));
    EXPECT_EQ(held(), nullptr);
    EXPECT_EQ(right->getOpacity(), 135) << "a drop keeps the partial wipe";
    EXPECT_EQ(bar(), 50) << "and the bar";
    EXPECT_TRUE(thumb(wipe.tool)->isVisible());

    waitOffered(wipe.tool);
    press(thumb(wipe.tool));
    // The second stroke carries on from 135: 135 - 2 x 57 = 21, and one more move drops below 20.
    // With the 60 moves before the drop that makes the usual 118.
    moveAround(centreOf(right), 57);
    EXPECT_EQ(right->getOpacity(), 21);
    EXPECT_NE(held(), nullptr);
    moveAround(centreOf(right), 1);
    EXPECT_EQ(right->getOpacity(), 0);
    EXPECT_EQ(bar(), 100);
    // The finish returns the tool even when it locks input first.
    EXPECT_EQ(held(), nullptr);
    EXPECT_TRUE(thumb(wipe.tool)->isVisible());
    EXPECT_EQ(thumb(wipe.tool)->getTag(), 0);
    lift(centreOf(right));
}

INSTANTIATE_TEST_SUITE_P(TowelAndHairRemover, NailSpaWipeTest,
                         ::testing::Values(WipeCase{"towel", Towel, &NailSpa::wetness},
                                           WipeCase{"hair", HairRemover, &NailSpa::hair}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NailSpaTest, EveryStepLocksInputForItsOwnWhileExceptTheTowel) {
    // Checkpoints are absolute times, so whatever time a try takes does not shift the next one.
    // Each lock is probed 0.1 s before its end and two ticks after it.
    const double start = harness->seconds();
    advanceTo(start + 1.1);
    EXPECT_FALSE(tryPick(Spray)) << "1.2 s start lock";
    advanceTo(start + 1.2 + 2 * kTick);
    // A successful try lifts the finger over the thumbnail and so returns the tool, leaving it
    // free for the helper that follows.
    EXPECT_TRUE(tryPick(Spray));

    sprayAll();
    double finished = harness->seconds();
    advanceTo(finished + 1.4);
    EXPECT_EQ(thumb(Towel)->getOpacity(), 255) << "offered after 1 s";
    EXPECT_FALSE(tryPick(Towel)) << "but locked for 1.5 s";
    advanceTo(finished + 1.5 + 2 * kTick);
    EXPECT_TRUE(tryPick(Towel));

    towelBoth();
    finished = harness->seconds();
    EXPECT_FALSE(scene->background()->isBusy()) << "the towel locks nothing";
    // With no lock running, a refusal here can only come from the thumbnail that is still waiting.
    advanceTo(finished + 0.9);
    EXPECT_FALSE(tryPick(HairRemover)) << "still waiting";
    advanceTo(finished + 1.0 + 2 * kTick);
    EXPECT_TRUE(tryPick(HairRemover)) << "1 s after the towel";

    removeHair();
    finished = harness->seconds();
    advanceTo(finished + 2.9);
    EXPECT_EQ(thumb(Clippers)->getOpacity(), 255);
    EXPECT_FALSE(tryPick(Clippers)) << "3 s lock after the hair";
    advanceTo(finished + 3.0 + 2 * kTick);
    EXPECT_TRUE(tryPick(Clippers));
}

// Only when one move meets both nails does the scene's own order decide which is cut first.
class NailSpaWideClippersTest : public NailSpaTest {
protected:
    // Clippers wide enough to meet both nails at once.
    testkit::BootOptions bootOptions() const override {
        testkit::BootOptions options = NailSpaTest::bootOptions();
        options.imageSizes = {{"NS_UseTool4_1.png", 600, 120}};
        return options;
    }
};

TEST_F(NailSpaWideClippersTest, TheLeftNailIsCutFirstAndTheClippersComeBackAfterTwoSeconds) {
    sprayAll();
    towelBoth();
    removeHair();
    waitOffered(Clippers);
    EXPECT_EQ(bar(), 0) << "nothing left over from the hair";

    press(thumb(Clippers));
    const Vec2 between = (centreOf(scene->nail(LeftHand)) + centreOf(scene->nail(RightHand))) * 0.5f;
    moveTo(between);
    const double cutAt = harness->seconds();
    EXPECT_EQ(scene->nail(LeftHand)->getOpacity(), 254);
    EXPECT_EQ(scene->nail(LeftHand)->getFileName(), "NS_Nail1.png");
    EXPECT_EQ(scene->nail(RightHand)->getOpacity(), 255);
    EXPECT_EQ(bar(), 50);

    // Moves and the drop wait out the cut; the copy wiggles on the nail.
    moveTo(between + Vec2{0, 300});
    // The finger has gone 300 up, yet the copy must keep the nail's height and stay within 50 to
    // its left.
    const Vec2 nailAt = scene->nail(LeftHand)->getPosition();
    EXPECT_EQ(held()->getPosition().y, nailAt.y);
    EXPECT_LE(held()->getPosition().x, nailAt.x);
    EXPECT_GE(held()->getPosition().x, nailAt.x - 50);
    lift(between);
    EXPECT_NE(held(), nullptr);
    ASSERT_TRUE(harness->waitUntil([&] { return held() == nullptr; }, 3));
    EXPECT_NEAR(harness->seconds() - cutAt, 2.0, kTick + 1e-6);
    EXPECT_TRUE(thumb(Clippers)->isVisible());
    // One nail is still long, so the clippers are offered again at full opacity while the manicure
    // slot keeps waiting.
    EXPECT_EQ(thumb(Clippers)->getOpacity(), 255);
    EXPECT_EQ(thumb(Manicure)->getOpacity(), 150);

    cut(RightHand);
    ASSERT_TRUE(harness->waitUntil([&] { return held() == nullptr; }, 3));
    // The clippers are back by now, so the manicure's 1 s wait is measured from their return and
    // not from the cut.
    const double backAt = harness->seconds();
    EXPECT_EQ(scene->nail(RightHand)->getOpacity(), 254);
    EXPECT_EQ(thumb(Clippers)->getOpacity(), 150);
    ASSERT_TRUE(harness->waitUntil([&] { return thumb(Manicure)->getOpacity() == 255; }, 2));
    EXPECT_NEAR(harness->seconds() - backAt, 1.0, kTick + 1e-6);
}

TEST_F(NailSpaTest, TheManicureSlotOpensOnlyAfterBothNailsAndFadesIntoTheManicure) {
    // Sitting out the start lock first makes sure that the refusal comes from the waiting slot.
    waitIdle();
    EXPECT_FALSE(tryPick(Manicure)) << "waiting at 150";
    sprayAll();
    towelBoth();
    removeHair();
    cut(LeftHand);
    EXPECT_FALSE(tryPick(Manicure)) << "one nail is not enough";
    cut(RightHand);
    waitOffered(Manicure);

    // The finger stays down, so the press alone must start the change of scene.
    EXPECT_TRUE(tryPick(Manicure, true));
    const double pickedAt = harness->seconds();
    EXPECT_TRUE(scene->background()->isBusy()) << "1 s lock";
    harness->tick();
    ASSERT_EQ(testkit::runningSceneName(), "NailSpaPopUp1");
    EXPECT_TRUE(engine::Director::instance().isInTransition());
    auto* manicure = harness->find<NailSpaPopUp1>();
    ASSERT_NE(manicure, nullptr);
    // The manicure's 1.2 s start lock counts from the start of the 1 s fade.
    advanceTo(pickedAt + 1.1);
    EXPECT_FALSE(engine::Director::instance().isInTransition());
    EXPECT_TRUE(manicure->background()->isBusy());
    advanceTo(pickedAt + 1.2 + 2 * kTick);
    // Had the lock begun only after the fade, it would last until 1.0 + 1.2 = 2.2 s and this would
    // still be busy.
    EXPECT_FALSE(manicure->background()->isBusy());
}

}  // namespace
