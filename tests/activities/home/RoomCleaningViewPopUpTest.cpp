// The pillow popup over the room: four stitches paced by the needle, the ending that
// mends the pillow and opens the panel, taps while it shrinks away, a tap while it is
// still at scale 0, and a room that sees no touch while the popup is up.
#include <string>

#include "RoomCleaningTestSupport.h"
#include "engine/input/KeyCode.h"
#include "menus/SettingPanel.h"

namespace {

using engine::Vec2;

class RoomCleaningPopUpTest : public RoomCleaningTest {
protected:
    void SetUp() override {
        RoomCleaningTest::SetUp();
        openPopup();
        // The popup scales to 1 over 1 s.
        advanceTo(harness->seconds() + 1.0 + kTick);
        ASSERT_EQ(popup()->getScaleX(), 1.0f);
        harness->audio().clearCalls();
    }
    engine::Sprite* needle() const { return popup()->needle(); }
    bool needleReady() const { return needle() && !needle()->isBusy() && !popup()->panel()->isBusy(); }
    void tapNeedle() { harness->tap(centreOf(needle())); }
    void stitch() {
        ASSERT_TRUE(harness->waitUntil([&] { return needleReady(); }, 3));
        tapNeedle();
    }
    void stitchAll() {
        for (int k = 0; k < 4; ++k) stitch();
    }
    bool nextButtonShows() const {
        engine::Node* next = room->settingPanel()->nextButton();
        return next && next->isVisible();
    }
};

TEST_F(RoomCleaningPopUpTest, EachTapOnTheNeedleSewsTheNextStitch) {
    struct Row {
        Vec2 stitchPoint;
        const char* seam;
    };
    const Row rows[] = {
        {{404, 571}, "RC_Popup_Needle2.png"},
        {{500, 607}, "RC_Popup_Needle3.png"},
        {{651, 694}, "RC_Popup_Needle4.png"},
        {{755, 752}, "RC_Popup_Needle5.png"},
    };
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE("stitch " + std::to_string(k + 1));
        const Row& row = rows[k];
        stitch();
        EXPECT_EQ(needle()->getTag(), k + 2);
        EXPECT_EQ(needle()->getPosition(), row.stitchPoint);
        EXPECT_EQ(popup()->seam()->getFileName(), row.seam);
        EXPECT_EQ(played("knife cut.mp3"), static_cast<std::size_t>(k + 1));
        // The burst goes on the room, under the needle's body.
        EXPECT_EQ(burstsAt(room, row.stitchPoint - Vec2{100, 50}), 1);
        EXPECT_EQ(burstsAt(popup(), row.stitchPoint - Vec2{100, 50}), 0);
        if (k < 3) {
            harness->advance(1.0 + kTick);
            EXPECT_TRUE(popup()->mainHint()->tapHand()->isVisible());
            EXPECT_EQ(popup()->mainHint()->tapHand()->getPosition(), row.stitchPoint - Vec2(150, 70));
        }
    }
}

TEST_F(RoomCleaningPopUpTest, TheNeedleTakesATapOnlyOnceItHasStoppedRocking) {
    harness->log().clear();
    tapNeedle();
    const double first = harness->seconds();
    ASSERT_EQ(popup()->stitches(), 1);
    EXPECT_FALSE(harness->log().contains("Vec2(")) << "an end while the panel holds taps is not logged";
    // At 1.5 s the panel is idle again but the needle still rocks.
    advanceTo(first + 1.5 + kTick);
    ASSERT_FALSE(popup()->panel()->isBusy());
    harness->log().clear();
    tapNeedle();
    EXPECT_EQ(popup()->stitches(), 1);
    EXPECT_TRUE(harness->log().contains("Vec2(")) << "the panel is idle: the end is logged";
    advanceTo(first + 1.8 + 2 * kTick);
    tapNeedle();
    EXPECT_EQ(popup()->stitches(), 2);
}

TEST_F(RoomCleaningPopUpTest, WhileThePopupIsUpTheRoomAndThePanelSeeNoTouch) {
    // Off the needle, on a piece of rubbish, on the gear, and the back key.
    harness->tap(centreOf(room->rubbish(0)));
    EXPECT_TRUE(room->rubbish(0)->isVisible());
    EXPECT_EQ(room->carriedCopy(), nullptr);
    harness->tap(centreOf(room->settingPanel()->gearButton()));
    EXPECT_FALSE(room->settingPanel()->isOpen());
    harness->releaseKey(engine::KeyCode::Back);
    EXPECT_EQ(played("TapSound.mp3"), 0u);
    EXPECT_EQ(popup()->stitches(), 0);
    EXPECT_NE(popup(), nullptr);
}

TEST_F(RoomCleaningPopUpTest, TheLastStitchShrinksThePopupMendsThePillowAndEndsTheLevel) {
    stitchAll();
    const double last = harness->seconds();
    advanceTo(last + 1.8 - 2 * kTick);
    EXPECT_EQ(played("panel_come.mp3"), 0u);
    advanceTo(last + 1.8 + 2 * kTick);
    EXPECT_EQ(played("panel_come.mp3"), 1u);
    EXPECT_EQ(popup()->needle(), nullptr) << "the needle goes with the end call-back";
    EXPECT_FALSE(nextButtonShows());

    advanceTo(last + 2.3 + 2 * kTick);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(room->pillow()->getFileName(), "RC_Pillow.png");
    EXPECT_EQ(played("cheer.mp3"), 1u);
    EXPECT_TRUE(nextButtonShows());
}

// After the fourth stitch the popup still claims touches while it shrinks, and its
// panel is idle: a tap where the removed needle was drawn must sew nothing.
TEST_F(RoomCleaningPopUpTest, TapsWhileThePopupShrinksSewNothing) {
    stitchAll();
    const double last = harness->seconds();
    // The needle's last box, anchor (1, 0.7) at (755, 752): centre (655, 724) in popup units.
    const Vec2 lastNeedleCentre{655, 724};
    advanceTo(last + 1.8 + 2 * kTick);
    ASSERT_EQ(popup()->needle(), nullptr);
    for (int tap = 0; tap < 3; ++tap) {
        harness->tap(popup()->convertToWorldSpace(lastNeedleCentre));
        harness->tick(3);
    }
    EXPECT_EQ(played("knife cut.mp3"), 4u);
    EXPECT_EQ(popup()->seam()->getFileName(), "RC_Popup_Needle5.png");
    EXPECT_EQ(popup()->stitches(), 4);
    int bursts = 0;
    for (const Vec2 point : {Vec2{304, 521}, Vec2{400, 557}, Vec2{551, 644}, Vec2{655, 702}})
        bursts += burstsAt(room, point);
    EXPECT_EQ(bursts, 4);
    advanceTo(last + 2.3 + 2 * kTick);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_TRUE(nextButtonShows());
}

// Started fresh: the popup's own opening, from scale 0.
class RoomCleaningPopUpOpeningTest : public RoomCleaningTest {};

TEST_F(RoomCleaningPopUpOpeningTest, ATapAtScaleZeroHitsNothingAndTheGrowingNeedleIsHitWhereItIsDrawn) {
    openPopup();
    ASSERT_EQ(popup()->getScaleX(), 0.0f);
    harness->tap(world({298, 540}));
    EXPECT_EQ(popup()->stitches(), 0);
    advanceTo(harness->seconds() + 0.5);
    ASSERT_GT(popup()->getScaleX(), 0.4f);
    ASSERT_LT(popup()->getScaleX(), 0.6f);
    // Where the needle was at scale 1 is now off it...
    const Vec2 unscaled = world({398 - 190, 568 - 90});
    harness->tap(unscaled);
    EXPECT_EQ(popup()->stitches(), 0);
    // ...and where it is drawn now, it is hit.
    harness->tap(centreOf(popup()->needle()));
    EXPECT_EQ(popup()->stitches(), 1);
}

}  // namespace
