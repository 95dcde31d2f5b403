// The hair salon played through real touches: each tool's cross-fade and its
// threshold move, the colour check, the colour carried through to the last style,
// the throttles, the colour button, and the level end.
#include <string>
#include <vector>

#include "SpaSalonTestSupport.h"
#include "engine/widgets/MenuItemImage.h"
#include "menus/SettingPanel.h"

namespace {

using namespace salon_layout;
using engine::Color3B;
using engine::Vec2;

constexpr int kFadeMoves = 236;  // 255 down to 19, below 20

// Tests play the tools in the level's order (dryer, colour button, spray, scissors, first product,
// second product), because a thumbnail becomes offered only once the step before it is finished.
// The helpers hide the base fixture's offered and waitOffered, so the used tag comes from the
// salon's own constant.
class SalonTest : public BeautySceneTest<Salon> {
protected:
    engine::Sprite* thumb(int tool) const { return scene->thumbnail(tool); }
    engine::Sprite* hair(Hair which) const { return scene->hair(which); }
    // The scale is tested apart from visibility because a tool can be hidden at scale 0 while it
    // still counts as visible. The opacity test leaves out thumbnails dimmed to 150, such as the
    // colour button before the dryer is done.
    bool offered(int tool) const {
        const engine::Sprite* t = thumb(tool);
        return idle() && t->isVisible() && t->getScaleX() > 0 && t->getOpacity() == 255 && t->getTag() != kUsedTag;
    }
    // A failed ASSERT leaves only this helper, not the test that called it. After a timeout the
    // caller still presses the thumbnail, so later failures may be consequences of the first one
    // reported.
    void waitOffered(int tool) { ASSERT_TRUE(harness->waitUntil([&] { return offered(tool); }, 6)) << "tool " << tool; }
    Vec2 hairCentre() const { return centreOf(hair(HairOne)); }
    // With the default count the tool finishes; a smaller count leaves a partial fade. For
    // example, 50 moves with a spray bring the overlay from 0 to 50 and leave the tool unfinished.
    void use(int tool, int moves = kFadeMoves) {
        waitOffered(tool);
        drag(thumb(tool), hairCentre(), moves);
    }
    // The dryer must have been used first. Until then the button is dimmed, and the wait for it
    // runs into its 6 s limit.
    void openColours() {
        waitOffered(ColourButton);
        harness->tap(centreOf(thumb(ColourButton)));
        ASSERT_EQ(scene->phase(), 1);
    }
    // Leaves the scene with the spray finished, so the scissors are the next tool to wait for.
    void sprayedWith(int spray) {
        use(Dryer);
        openColours();
        use(spray);
    }
};

TEST_F(SalonTest, TheEyesDrawOverTheWholeFaceAndTheHairOverTheEyes) {
    const SpaCharacter& c = scene->character();
    expectDrawnInOrder({scene->background(), c.parts[SpaCharacter::Face], c.parts[SpaCharacter::LeftSide],
                        c.parts[SpaCharacter::RightSide], c.parts[SpaCharacter::Body], c.parts[SpaCharacter::HeadTop],
                        c.openEyes, c.closedEyes, hair(HairOne), hair(HairThree), hair(HairTwoBase),
                        hair(HairTwoOverlay)});
}

TEST_F(SalonTest, EachToolCrossFadesItsPairAndFinishesOnThe236thMove) {
    struct Row {
        int tool;
        Hair growing;
        Hair fading;
    };
    // The rows must stay in this order: the hair that grows in one row is the one that fades in
    // the next. HairTwoBase, for instance, comes in with the dryer and goes out under the spray.
    const Row rows[] = {
        {Dryer, HairTwoBase, HairOne},     {FirstSpray + 2, HairTwoOverlay, HairTwoBase},
        {Scissors, HairOne, HairTwoOverlay}, {FirstProduct, HairTwoBase, HairOne},
        {SecondProduct, HairThree, HairTwoBase},
    };
    for (const Row& row : rows) {
        if (row.tool == FirstSpray + 2) openColours();
        waitOffered(row.tool);
        press(thumb(row.tool));
        // Read after the press, because a pick can itself change the opacities: a spray of a new
        // colour resets the pair.
        int lastGrowing = hair(row.growing)->getOpacity();
        int lastFading = hair(row.fading)->getOpacity();
        // These 235 moves take the fading hair from 255 to 20, which is not yet below 20. The next
        // move makes it 19, and the tool then finishes by setting the pair to exactly 0 and 255.
        for (int move = 0; move < kFadeMoves - 1; ++move) {
            moveAround(hairCentre(), 1);
            // One step each way per move, never wrapping round.
            ASSERT_EQ(hair(row.growing)->getOpacity(), lastGrowing + 1) << "tool " << row.tool << " move " << move;
            ASSERT_EQ(hair(row.fading)->getOpacity(), lastFading - 1) << "tool " << row.tool << " move " << move;
            lastGrowing = hair(row.growing)->getOpacity();
            lastFading = hair(row.fading)->getOpacity();
        }
        EXPECT_NE(held(), nullptr) << "tool " << row.tool << " not done after 235 moves";
        moveAround(hairCentre(), 1);
        EXPECT_EQ(held(), nullptr) << "tool " << row.tool << " done on the 236th";
        EXPECT_EQ(hair(row.fading)->getOpacity(), 0) << "tool " << row.tool;
        EXPECT_EQ(hair(row.growing)->getOpacity(), 255) << "tool " << row.tool;
        // The tool is already gone, but the finger is still down; it has to come up before the
        // next row can press a thumbnail.
        lift(hairCentre());
    }
}

TEST_F(SalonTest, PickingAnotherColourStartsAfreshAndTheSameColourGoesOn) {
    const int red = FirstSpray + 2;     // (218, 57, 57)
    // Red and pink differ in blue alone, 57 against 163. A comparison that looked just at red and
    // green would take pink for the same colour and carry on with the old fade.
    const int pink = FirstSpray + 3;    // (218, 57, 163): two components shared
    const int uncoloured = FirstSpray;  // white
    use(Dryer);
    openColours();

    // White against the overlay's starting black is a new colour as well.
    use(uncoloured, 50);
    EXPECT_EQ(hair(HairTwoOverlay)->getColor(), Color3B::white());
    EXPECT_EQ(hair(HairTwoOverlay)->getOpacity(), 50);

    use(red, 100);
    EXPECT_EQ(hair(HairTwoOverlay)->getColor(), (Color3B{218, 57, 57}));
    EXPECT_EQ(hair(HairTwoOverlay)->getOpacity(), 100) << "reset to 0 at the pick, then 100 moves";
    // The base is reset together with the overlay, to 255, so 100 moves leave 155. Without that
    // reset the 50 white moves would count too and leave 105.
    EXPECT_EQ(hair(HairTwoBase)->getOpacity(), 155);

    // No move follows this press, so the values checked are those the pick itself leaves.
    press(thumb(red));
    EXPECT_EQ(hair(HairTwoOverlay)->getOpacity(), 100) << "the same colour is continued";
    EXPECT_EQ(hair(HairTwoBase)->getOpacity(), 155);
    lift(world({700, 1300}));

    press(thumb(pink));
    EXPECT_EQ(hair(HairTwoOverlay)->getColor(), (Color3B{218, 57, 163}));
    EXPECT_EQ(hair(HairTwoOverlay)->getOpacity(), 0);
    EXPECT_EQ(hair(HairTwoBase)->getOpacity(), 255);
    EXPECT_EQ(held()->getColor(), (Color3B{218, 57, 163})) << "the copy carries the spray's colour";
    lift(world({700, 1300}));
}

struct ColourCase {
    int spray;
    Color3B colour;
};

class SalonColourTest : public SalonTest, public ::testing::WithParamInterface<ColourCase> {};

// Follows one colour through three hairs: HairOne takes it when the scissors are picked up,
// HairTwoBase and HairThree have it by the first move of the first product.
TEST_P(SalonColourTest, TheSprayedColourIsCarriedIntoEveryLaterHair) {
    const auto [spray, colour] = GetParam();
    sprayedWith(spray);
    waitOffered(Scissors);
    press(thumb(Scissors));
    EXPECT_EQ(hair(HairOne)->getColor(), colour) << "at the scissors' pick";
    // The scissors have to finish here, or the first product would not be offered.
    moveAround(hairCentre(), kFadeMoves);
    lift(hairCentre());
    waitOffered(FirstProduct);
    press(thumb(FirstProduct));
    moveAround(hairCentre(), 1);
    EXPECT_EQ(hair(HairTwoBase)->getColor(), colour);
    EXPECT_EQ(hair(HairThree)->getColor(), colour);
    lift(hairCentre());
}

// A coloured spray, and the uncoloured one that lets the images show their own colours.
INSTANTIATE_TEST_SUITE_P(RedAndUncoloured, SalonColourTest,
                         ::testing::Values(ColourCase{FirstSpray + 2, {218, 57, 57}},
                                           ColourCase{FirstSpray, Color3B::white()}));

TEST_F(SalonTest, ProductSoundsWaitOnThePanelNotOnTheAnimatedScissors) {
    sprayedWith(FirstSpray + 2);
    harness->audio().clearCalls();
    use(Scissors);
    // 236 moves last 3.9 s: a 0.58 s throttle plays about seven times.
    EXPECT_GE(played("scissor cut.mp3"), 6u);
    // At 36 moves between plays the sound falls on moves 1, 37, 73, 109, 145, 181 and 217, which
    // makes seven within 236 moves.
    EXPECT_LE(played("scissor cut.mp3"), 7u);
}

TEST_F(SalonTest, TouchesInTheFirstOnePointTwoSecondsAreIgnored) {
    const double start = harness->seconds();
    // The two checks stand close on either side of the lock's end at 1.2 s, so a lock that is
    // clearly shorter or longer fails one of them.
    harness->waitUntil([&] { return harness->seconds() >= start + 1.15; }, 2);
    press(thumb(Dryer));
    EXPECT_EQ(held(), nullptr) << "1.15 s in";
    lift(world({700, 1300}));
    harness->waitUntil([&] { return harness->seconds() >= start + 1.22; }, 1);
    press(thumb(Dryer));
    EXPECT_NE(held(), nullptr) << "1.22 s in";
    EXPECT_TRUE(harness->audio().isEffectPlaying(lastIdOf("blower.mp3"))) << "the dryer blows while held";
    // A count of one also shows that the ignored press at 1.15 s started no sound.
    EXPECT_EQ(played("blower.mp3"), 1u);
    lift(world({700, 1300}));
    EXPECT_FALSE(harness->audio().isEffectPlaying(lastIdOf("blower.mp3"))) << "and stops when dropped";
}

// Each tool's sound waits on its own throttle: the move of every play over 160 moves,
// one move a tick, the first on the first move. A throttle of t seconds ends on the
// 60 t-th tick rounded up, so the next play comes that many moves plus one later:
// 0.94 s every 58 moves, 0.58 s every 36, 1.26 s every 77.
TEST_F(SalonTest, EachToolsSoundPlaysAtMostOncePerItsThrottle) {
    struct Row {
        int tool;
        const char* sound;
        std::vector<int> playedOnMove;
    };
    const Row rows[] = {
        {FirstSpray + 2, "spray short 2.mp3", {1, 59, 117}},
        {Scissors, "scissor cut.mp3", {1, 37, 73, 109, 145}},
        {FirstProduct, "butter apply .mp3", {1, 78, 155}},
        {SecondProduct, "butter apply .mp3", {1, 78, 155}},
    };
    use(Dryer);
    openColours();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.sound);
        waitOffered(row.tool);
        press(thumb(row.tool));
        std::vector<int> plays;
        // Both products play the same file, so the second product's row starts with the first
        // one's plays already counted. Only a rise above this baseline belongs to the current row.
        std::size_t before = played(row.sound);
        for (int move = 1; move <= 160; ++move) {
            moveAround(hairCentre(), 1);
            if (played(row.sound) > before) plays.push_back(move);
            before = played(row.sound);
        }
        EXPECT_EQ(plays, row.playedOnMove);
        // The remaining 76 moves finish the tool, which the next row needs before its own tool is
        // offered.
        moveAround(hairCentre(), kFadeMoves - 160);
        lift(hairCentre());
    }
}

// After each finished tool input waits 2 s, whatever follows it.
TEST_F(SalonTest, EveryFinishedToolLocksInputForTwoSeconds) {
    const int rows[] = {Dryer, FirstSpray + 2, Scissors, FirstProduct, SecondProduct};
    for (const int tool : rows) {
        SCOPED_TRACE("tool " + std::to_string(tool));
        if (tool == FirstSpray + 2) openColours();
        waitOffered(tool);
        press(thumb(tool));
        moveAround(hairCentre(), kFadeMoves);
        ASSERT_EQ(held(), nullptr);
        const double done = harness->seconds();
        ASSERT_TRUE(harness->waitUntil([&] { return idle(); }, 3));
        // Time advances in whole ticks, so the measured lock may be off by a tick; the tolerance
        // is one and a half ticks, 0.025 s. The finger stays down all the while, so the lock ends
        // without a lift.
        EXPECT_NEAR(harness->seconds() - done, 2.0, 1.5 / 60);
        lift(hairCentre());
    }
}

TEST_F(SalonTest, TheColourButtonWaitsForTheDryerAndIsATapNotADrag) {
    waitIdle();
    harness->tap(centreOf(thumb(ColourButton)));
    EXPECT_EQ(scene->phase(), 0) << "before the dryer, at 150";
    use(Dryer);
    waitOffered(ColourButton);
    // Pressed rather than tapped: the phase is already 1 while the finger is down, so the button
    // acts on the touch and not on its release.
    press(thumb(ColourButton));
    EXPECT_EQ(scene->phase(), 1);
    EXPECT_EQ(held(), nullptr);
    EXPECT_EQ(scene->tools().thumbnail(ColourButton)->getScaleX(), 0) << "the sprays replace it";
    // The release falls on the first spray, which has just appeared. That spray must still be
    // offered afterwards, so letting go there does not pick it.
    lift(centreOf(thumb(FirstSpray)));
    for (int spray = FirstSpray; spray <= LastSpray; ++spray) EXPECT_TRUE(offered(spray)) << "spray " << spray;
}

TEST_F(SalonTest, TheLastProductEndsTheLevelAndThePanelLeavesHalfASecondLater) {
    sprayedWith(FirstSpray + 2);
    use(Scissors);
    use(FirstProduct);
    waitOffered(SecondProduct);
    press(thumb(SecondProduct));
    moveAround(hairCentre(), kFadeMoves);
    const double done = harness->seconds();
    lift(hairCentre());
    ActivityPanel* panel = scene->settingPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->nextButton()->isVisible());
    EXPECT_EQ(thumb(SecondProduct)->getOpacity(), kDone);

    harness->waitUntil([&] { return harness->seconds() >= done + 0.45; }, 1);
    // The panel is still at rest 0.45 s after the last move and has arrived by 1.1 s, which
    // brackets both the half-second wait and the slide that follows it.
    EXPECT_EQ(scene->panelLayer()->getPosition(), (Vec2{0, 0}));
    harness->waitUntil([&] { return harness->seconds() >= done + 1.1; }, 2);
    EXPECT_EQ(scene->panelLayer()->getPosition(), kPanelLeavesTo);
}

}  // namespace
