// The manicure scene played through real touches: the look handed to the nail
// painting popup, the push's timing inside its lock, one patch per pick (rotated
// patches by their turned boxes), the nails' gate and the single popup, and the
// lowered layer on a tall and a design-sized screen.
#include <string>
#include <vector>

#include "SpaSalonTestSupport.h"
#include "activities/beauty/NailSpaPopUp1.h"
#include "activities/beauty/NailSpaPopUp2.h"
#include "testkit/bots/NailSpaBot.h"

namespace {

using namespace manicure_layout;
using engine::Vec2;

// Plays the manicure in the order the scene demands: a look, then the tool on four patches, then
// the nails, which open the painting popup. The fixture's helpers follow that order: startPush()
// carries the tool to one patch, pushAll() repeats it for the whole hand, and openPopup() taps the
// nails and waits for the result. Most waiting is for the scene's input locks, since a touch made
// too early is ignored. Times are read from the simulated clock, with this tick as the tolerance.
constexpr double kTick = 1.0 / 60;

class ManicureTest : public BeautySceneTest<NailSpaPopUp1> {
protected:
    int level() const override { return 3; }

    engine::Sprite* thumb(int tool) const { return scene->thumbnail(tool); }
    // Looks are numbered from 1 and thumbnails from 0, so look 3 is thumbnail(2).
    void tapLook(int look) {
        waitOffered(look - 1);
        harness->tap(centreOf(thumb(look - 1)));
    }
    // Picks the tool and puts it on the patch with one move; the finger stays down.
    void startPush(int patch, Vec2 offset = {0, 0}) {
        // After a push the input stays locked for a while, so a pick made without this wait could
        // be ignored and the move would carry nothing.
        waitOffered(ManicureTool);
        press(thumb(ManicureTool));
        moveTo(centreOf(scene->patch(patch)) + offset);
    }
    // The finger lifts while the push is still running, which does not stop it. The next
    // startPush() waits for the tool to be offered again; the last patch has no successor, hence
    // the closing waitIdle().
    void pushAll() {
        for (int patch = 0; patch < kPatchCount; ++patch) {
            startPush(patch);
            lift(centreOf(scene->patch(patch)));
        }
        waitIdle();
    }
    // The 1.1 s cover the 0.5 s lock after the tap and the popup's growth to full size, which is
    // over 0.6 s after it appears. The result is null when the nails did not open it, so callers
    // check it.
    NailSpaPopUp2* openPopup() {
        harness->tap(centreOf(scene->nails()));
        harness->advance(1.1);
        return scene->paintingPopup();
    }
    // Counts tagged children because paintingPopup() returns a single pointer and could not reveal
    // a second popup.
    int popupCount() const {
        int count = 0;
        for (const auto& child : scene->getChildren()) count += child->getTag() == kPopupTag;
        return count;
    }
};

struct LookCase {
    const char* name;
    std::vector<int> looksTapped;
    // When set, the third look is tapped once the tool has been picked, and the popup must still
    // get the earlier look.
    bool lookAfterTool;
    const char* popupNails;
};

class ManicureLookTest : public ManicureTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(ManicureLookTest, TheLastLookTappedBeforeTheToolReachesThePopup) {
    const LookCase& row = GetParam();
    for (int look : row.looksTapped) tapLook(look);
    if (row.lookAfterTool) {
        waitOffered(ManicureTool);
        // A tap on the tool without touching a patch is enough to fix the looks.
        harness->tap(centreOf(thumb(ManicureTool)));
        EXPECT_EQ(thumb(FirstLook)->getOpacity(), 150) << "the looks are fixed once the tool is picked";
        waitIdle();
        // Tapped directly, since tapLook() would first wait for the look to be offered, and here
        // the tap is meant to be refused.
        harness->tap(centreOf(thumb(ThirdLook)));
    }
    pushAll();
    NailSpaPopUp2* popup = openPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->nails()->getFileName(), row.popupNails);
    // A mask without a stencil yields an empty name, so the check fails with a readable message
    // and not through a null pointer. In the row "two" the nails show NSP2_Nail2.png while the
    // stencil is still NSP2_Nail1.png.
    EXPECT_EQ(popup->nailMask()->getStencil() ? static_cast<engine::Sprite*>(popup->nailMask()->getStencil())->getFileName()
                                              : std::string(),
              "NSP2_Nail1.png")
        << "the mask keeps the first look's outline";
}

// The lambda turns each row's name into part of the test's name, so names must be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Looks, ManicureLookTest,
    ::testing::Values(LookCase{"none", {}, false, "NSP2_Nail1.png"}, LookCase{"threeThenOne", {3, 1}, false, "NSP2_Nail1.png"},
                      LookCase{"two", {2}, false, "NSP2_Nail2.png"},
                      LookCase{"twoThenToolThenThree", {2}, true, "NSP2_Nail2.png"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ManicureTest, ALookTapShowsAtOnceAndTheHandGoesToTheManicureTool) {
    tapLook(3);
    EXPECT_EQ(scene->nails()->getFileName(), "NS_P1_Nail3.png");
    // The background's tag holds the look's number, 3, and not its thumbnail index, 2.
    EXPECT_EQ(scene->background()->getTag(), 3);
    EXPECT_EQ(held(), nullptr) << "the hidden copy went with the finger";
    EXPECT_TRUE(thumb(ThirdLook)->isVisible());
    // Over the manicure tool (600, 270), 70 up, not over the look tapped.
    EXPECT_EQ(scene->mainHint()->tapHand()->getPosition(), (Vec2{600, 340}));
}

TEST_F(ManicureTest, ThePushReturnsTheToolAtTwoSecondsAndHoldsInputUntilThree) {
    startPush(0);
    // The copy met the patch during the move just made, so the push is timed from here.
    const double hitAt = harness->seconds();
    EXPECT_EQ(held()->getPosition(), (scene->patch(0)->getPosition() + Vec2{50, -40}));
    // Lifting the finger early changes nothing: the push goes on.
    advanceTo(hitAt + 0.5);
    lift(centreOf(scene->patch(0)));
    EXPECT_NE(held(), nullptr);

    ASSERT_TRUE(harness->waitUntil([&] { return held() == nullptr; }, 3));
    // The condition is sampled once per tick, so the return may be seen up to one tick late; 1e-6
    // absorbs rounding.
    EXPECT_NEAR(harness->seconds() - hitAt, 2.0, kTick + 1e-6);
    EXPECT_EQ(scene->patch(0)->getOpacity(), 0);
    EXPECT_TRUE(thumb(ManicureTool)->isVisible());
    EXPECT_EQ(thumb(ManicureTool)->getTag(), 0);

    // Half-way between the tool's return at 2.0 s and the end of the lock at 3.0 s.
    advanceTo(hitAt + 2.5);
    press(thumb(ManicureTool));
    EXPECT_EQ(held(), nullptr) << "input stays locked 1 s after the tool is back";
    // Ends the refused touch, so that the next press starts with no finger down.
    harness->touchUp(centreOf(thumb(ManicureTool)));
    // One tick beyond the lock, so that the frame that ends it has run.
    advanceTo(hitAt + 3.0 + kTick);
    press(thumb(ManicureTool));
    EXPECT_NE(held(), nullptr);
    harness->touchUp(centreOf(thumb(ManicureTool)));
}

TEST_F(ManicureTest, OnePickPushesOnePatchTheLowerNumberedFirstByTurnedBoxes) {
    // Between patches 1 and 2 the copy meets both.
    const Vec2 between = (centreOf(scene->patch(0)) + centreOf(scene->patch(1))) * 0.5f;
    waitOffered(ManicureTool);
    press(thumb(ManicureTool));
    moveTo(between);
    // Long enough for the fade to have begun, and well before the push ends at 2 s.
    harness->advance(0.1);
    EXPECT_LT(scene->patch(0)->getOpacity(), 255);
    EXPECT_EQ(scene->patch(1)->getOpacity(), 255);
    lift(between);
    waitIdle();

    // Patch 2 is turned 10 degrees: its box is taller than the image. The copy's
    // bottom edge stops 3 above the unturned top, still inside the turned box.
    const engine::Sprite& patch = *scene->patch(1);
    const float copyHalfHeight = 100;
    const float unturnedTop = patch.getPosition().y + patch.getContentSize().height / 2;
    // Guards the set-up: unless the turned box rises more than 3 above the unturned top, the move
    // below could not tell the two boxes apart.
    ASSERT_GT(patch.getBoundingBox().getMaxY(), unturnedTop + 3);
    waitOffered(ManicureTool);
    press(thumb(ManicureTool));
    // With an unturned top at 430 the copy's centre goes to 533 and its bottom edge to 433. The
    // point is in the layer's coordinates and touches are in the screen's, hence the conversion.
    moveTo(scene->convertToWorldSpace({patch.getPosition().x, unturnedTop + 3 + copyHalfHeight}));
    harness->advance(0.1);
    EXPECT_LT(scene->patch(1)->getOpacity(), 255);
    lift(between);
}

TEST_F(ManicureTest, TheNailsOpenOnePopupOnlyOnceAllFourPatchesAreDone) {
    waitIdle();
    harness->tap(centreOf(scene->nails()));
    // Twice the 0.5 s lock, so a popup wrongly allowed would have appeared by now.
    harness->advance(1.0);
    EXPECT_EQ(popupCount(), 0) << "patches still to push";
    EXPECT_EQ(scene->nails()->getTag(), 0);

    pushAll();
    // The nails' tag is the gate: 0 while patches remain, 2 once they are done, 3 from the tap
    // that opens the popup.
    EXPECT_EQ(scene->nails()->getTag(), 2);
    EXPECT_EQ(thumb(ManicureTool)->getOpacity(), 150);
    harness->audio().clearCalls();
    harness->tap(centreOf(scene->nails()));
    EXPECT_EQ(scene->nails()->getTag(), 3);
    EXPECT_TRUE(scene->background()->isBusy()) << "0.5 s lock";
    ASSERT_TRUE(harness->waitUntil([&] { return popupCount() == 1; }, 1));
    NailSpaPopUp2* popup = scene->paintingPopup();
    ASSERT_NE(popup, nullptr);
    // Read in the tick in which the popup appears; any wait before this line would let it grow.
    EXPECT_EQ(popup->getScaleX(), 0);
    EXPECT_EQ(popup->getLocalZOrder(), 10);
    harness->advance(0.6);
    EXPECT_EQ(popup->getScaleX(), 1);
    EXPECT_EQ(played("panel_come.mp3"), 1u);

    harness->tap(centreOf(scene->nails()));
    harness->advance(1.0);
    EXPECT_EQ(popupCount(), 1) << "a second tap makes no second popup";
    // The tool's slot is under the popup: a tap there is claimed and does nothing.
    thumb(ManicureTool)->setOpacity(255);
    press(thumb(ManicureTool));
    EXPECT_EQ(held(), nullptr);
    harness->touchUp(centreOf(thumb(ManicureTool)));
}

// The layer sits 200 lower: on a design-sized screen (HeightAdjust 0) it starts below the screen's bottom.
class ManicureOnADesignSizedScreenTest : public ManicureTest {
protected:
    // At 768 by 1300 HeightAdjust comes out as 0, which the test checks first. The layer then sits
    // at -200, so the tool's slot at y 270 shows at 70 on the screen.
    int screenWidth() const override { return 768; }
    int screenHeight() const override { return 1300; }
};

void playsThePatchesAndOpensThePopup(testkit::Harness& harness, NailSpaPopUp1& scene) {
    testkit::BotContext bot(harness);
    try {
        // The bot has to finish by tapping the nails, as nothing after it does so before the popup
        // is awaited.
        testkit::playManicure(bot);
    } catch (const testkit::BotFailure& failure) {
        // Turns the bot's exception into a test failure with its message and leaves this function,
        // skipping the checks below.
        FAIL() << failure.message;
    }
    for (int patch = 0; patch < kPatchCount; ++patch) EXPECT_EQ(scene.patch(patch)->getOpacity(), 0);
    EXPECT_TRUE(harness.waitUntil([&] { return scene.paintingPopup() != nullptr; }, 1.5));
}

TEST_F(ManicureTest, NodeDerivedPointsHitThePatchesAndTheNailsOnATallPhone) {
    EXPECT_EQ(scene->getPositionY(), HeightAdjust - 200);
    EXPECT_EQ(scene->background()->getPositionY(), 850);
    playsThePatchesAndOpensThePopup(*harness, *scene);
}

TEST_F(ManicureOnADesignSizedScreenTest, NodeDerivedPointsHitThePatchesAndTheNails) {
    EXPECT_EQ(HeightAdjust, 0);
    EXPECT_EQ(scene->getPositionY(), -200);
    playsThePatchesAndOpensThePopup(*harness, *scene);
}

}  // namespace
