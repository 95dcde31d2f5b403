// The scooter workshop: where it stands on a tall phone, the 113 rubs a mark takes and
// what a drop keeps, the sprays' nozzles, the locks after a tool and their unclaimed
// touches, a cancel that keeps the tool, the Done that only works on a raised panel,
// the strips' choices and a level end that fires once.
#include <string>
#include <vector>

#include "ScooterTestSupport.h"

namespace {

using engine::Vec2;
using namespace scooter_layout;

// Plays the workshop by finger and reads the outcome from opacities, tags, positions, recorded
// sounds and log lines. A tool is picked by a touch on its thumbnail and dragged over its targets,
// each rub taking 2 from a target's opacity, and a finished tool hands over to the next after a
// timed lock. Tests that need a later tool light it directly instead of playing up to it. Lock
// checks measure from the move that finished the tool, one just before the end and one just after.
constexpr double kTick = 1.0 / 60;

class ScooterRepairTest : public ScooterTest {
protected:
    // Only puts the finger down; the caller moves, lifts or cancels it.
    void pick(int tool) { harness->touchDown(centreOf(scooter->thumbnail(tool))); }
    // Every target of the tool one rub from done; one move over each finishes it.
    void nearlyFinish(int tool) {
        // 31 is what 112 rubs leave of 255, so the next one clears the mark.
        for (engine::Sprite* target : scooter->targets(tool)) target->setOpacity(31);
    }
    // Finishes the towel with one move per dirt mark; returns the time of the last.
    double finishTowel() {
        nearlyFinish(Towel);
        pick(Towel);
        // One move can clear several overlapping marks, so those already at 0 are skipped. The
        // finger is still down at the end, and callers lift it.
        for (engine::Sprite* dirt : scooter->targets(Towel))
            if (dirt->getOpacity() != 0) moveTo(world(dirt->getPosition()));
        return harness->seconds();
    }
};

TEST_F(ScooterRepairTest, TheLayerStandsHalfAHeightAdjustUpAndTheBackgroundAndPanelReachTheEdges) {
    ASSERT_EQ(HeightAdjust, 182);
    // Half of the 182 is 91. The background then has to stand at 741 in layer units to reach 832
    // in the world, the middle of the screen's height.
    EXPECT_EQ(scooter->getPosition(), Vec2(0, 91));
    EXPECT_EQ(world(scooter->background()->getPosition()), Vec2(384, 832));
    const Vec2 gear = centreOf(scooter->settingPanel()->gearButton());
    EXPECT_NEAR(gear.x, 70, 1);
    EXPECT_NEAR(gear.y, 1327, 1);
    EXPECT_EQ(scooter->thumbnail(Towel)->getOpacity(), 255);
    for (int tool = Polisher; tool <= AirPump; ++tool) EXPECT_EQ(scooter->thumbnail(tool)->getOpacity(), 150);
    for (int tool = Bulb; tool <= Sticker; ++tool) EXPECT_EQ(scooter->thumbnail(tool)->getScaleX(), 0);
    // The choice panel waits far below the layer until a strip tool is picked.
    EXPECT_EQ(scooter->choicePanel()->getPosition(), Vec2(380, -588));
}

TEST_F(ScooterRepairTest, AMarkGoesAtTheHundredAndThirteenthRubAndADropKeepsWhatWasDone) {
    pick(Towel);
    ASSERT_TRUE(scooter->isToolHeld());
    engine::Sprite* alone = scooter->targets(Towel)[2];  // dirt 3 meets no other mark
    // 112 rubs take 224 and leave 31. Another 2 would leave 29, yet the mark goes straight to 0,
    // so the last rub clears the rest and counts the mark.
    rub(world(alone->getPosition()), 112);
    EXPECT_EQ(alone->getOpacity(), 31);
    EXPECT_EQ(scooter->cleanedCount(Towel), 0);
    rub(world(alone->getPosition()), 1);
    EXPECT_EQ(alone->getOpacity(), 0);
    EXPECT_EQ(scooter->cleanedCount(Towel), 1);
    EXPECT_EQ(played("PARTICLE.mp3"), 1u);

    engine::Sprite* next = scooter->targets(Towel)[5];  // dirt 6
    rub(world(next->getPosition()), 60);
    EXPECT_EQ(next->getOpacity(), 255 - 120);
    // Lifting with marks left is a drop: the thumbnail returns lit with tag 0, while the
    // half-rubbed mark keeps its 135 for the next pick.
    lift(world(next->getPosition()));
    EXPECT_FALSE(scooter->isToolHeld());
    EXPECT_EQ(scooter->thumbnail(Towel)->getOpacity(), 255);
    EXPECT_EQ(scooter->thumbnail(Towel)->getTag(), 0);
    pick(Towel);
    EXPECT_TRUE(scooter->isToolHeld()) << "the towel comes back to be picked again";
    EXPECT_EQ(next->getOpacity(), 135);
    EXPECT_EQ(scooter->cleanedCount(Towel), 1);
    EXPECT_EQ(logged("Done"), 0u);
}

TEST_F(ScooterRepairTest, MarksOfOneGroupGoTogetherAndTheNextToolWaitsForTheLock) {
    // All seven marks are counted although marks that meet may go in one move, and the tool leaves
    // the hand without a lift.
    const double finished = finishTowel();
    EXPECT_EQ(scooter->cleanedCount(Towel), 7);
    EXPECT_EQ(logged("Done"), 1u);
    EXPECT_FALSE(scooter->isToolHeld());
    lift({0, 0});
    // 1 s later the polisher fades in; the lock of 1.1 s then holds until 2.1 s.
    harness->waitUntil([&] { return harness->seconds() >= finished + 2.05; }, 5);
    EXPECT_EQ(scooter->thumbnail(Polisher)->getOpacity(), 255);
    EXPECT_EQ(scooter->thumbnail(Towel)->getOpacity(), 150);
    pick(Polisher);
    EXPECT_FALSE(scooter->isToolHeld()) << "picked at 2.05 s";
    // Ends the refused touch; the pick at 2.15 s has to be a new one, since a touch begun under
    // the lock stays unseen after it.
    harness->touchUp(centreOf(scooter->thumbnail(Polisher)));
    harness->waitUntil([&] { return harness->seconds() >= finished + 2.15; }, 5);
    pick(Polisher);
    EXPECT_TRUE(scooter->isToolHeld()) << "not picked at 2.15 s";
}

TEST_F(ScooterRepairTest, ATouchBegunUnderTheLockIsNeverSeenAndACancelKeepsTheTool) {
    const double finished = finishTowel();
    lift({0, 0});
    harness->waitUntil([&] { return harness->seconds() >= finished + 1.0; }, 5);
    // Emptied so that the search for an end line below sees only what this touch writes.
    harness->log().clear();
    pick(Polisher);
    harness->waitUntil([&] { return harness->seconds() >= finished + 2.5; }, 5);
    // The lock is over while the finger is still down, so from here only the way the touch began
    // can keep the polisher from being picked.
    ASSERT_TRUE(idle());
    moveTo(world(scooter->targets(Polisher)[0]->getPosition()));
    lift(world(scooter->targets(Polisher)[0]->getPosition()));
    EXPECT_FALSE(scooter->isToolHeld());
    EXPECT_EQ(scooter->targets(Polisher)[0]->getOpacity(), 255);
    EXPECT_EQ(logged("Vec2("), 0u) << "an unclaimed touch has no end line";

    pick(Polisher);
    ASSERT_TRUE(scooter->isToolHeld());
    harness->touchCancel(centreOf(scooter->thumbnail(Polisher)));
    EXPECT_EQ(logged("touch cancelled"), 1u);
    EXPECT_TRUE(scooter->isToolHeld()) << "a cancel leaves the tool in the hand";
    const Vec2 scratch = world(scooter->targets(Polisher)[1]->getPosition());
    // Starts 300 above the scratch, so the 253 below comes from the single move onto it.
    harness->touchDown(scratch + Vec2{0, 300});
    moveTo(scratch);
    EXPECT_EQ(scooter->targets(Polisher)[1]->getOpacity(), 253) << "the next touch drags it on";
}

TEST_F(ScooterRepairTest, TheSpraysHitFromTheirNozzles) {
    struct Row {
        int tool;
        int target;
        float gap;  // from the target box's right edge to the nozzle
        Vec2 nozzleFromFinger;
        bool hits;
    };
    // Each pair brackets a spray's reach to one unit, measured from the target's right edge: 25
    // hits and 26 misses for the paint, 30 and 31 for the rust spray.
    const std::vector<Row> rows = {
        {PaintSpray, 2, 25, {-4, -11}, true},
        {PaintSpray, 2, 26, {-4, -11}, false},
        {RustSpray, 1, 30, {-64, 91}, true},
        {RustSpray, 1, 31, {-64, 91}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("tool " + std::to_string(row.tool) + ", gap " + std::to_string(row.gap));
        // A hit changes the target and plays a sound, so each row starts from a new scene with
        // nothing recorded.
        TearDown();
        SetUp();
        lightTool(row.tool);
        pick(row.tool);
        ASSERT_TRUE(scooter->isToolHeld());
        engine::Sprite* target = scooter->targets(row.tool)[static_cast<std::size_t>(row.target)];
        const Vec2 nozzle{target->getBoundingBox().getMaxX() + row.gap, target->getPositionY()};
        // Works back from the nozzle to the finger. For the paint at gap 25 the finger goes 4
        // right of and 11 above the nozzle, so 29 right of the target's edge.
        moveTo(world(nozzle - row.nozzleFromFinger));
        EXPECT_EQ(target->getOpacity(), row.hits ? 253 : 255);
        EXPECT_EQ(played("water spray.mp3"), row.hits ? 1u : 0u);
    }
}

TEST_F(ScooterRepairTest, DoneAnswersOnlyOnTheRaisedChoicePanel) {
    harness->tap(world({690, 262}));
    EXPECT_EQ(played("TapSound.mp3"), 0u);
    // Gives a panel that had answered the tap time to move before its position is read.
    harness->advance(1);
    EXPECT_EQ(scooter->choicePanel()->getPosition(), Vec2(380, -588));
}

TEST_F(ScooterRepairTest, StripChoicesStayAndTheLevelEndsOnce) {
    lightTool(SeatColour);
    harness->tap(centreOf(scooter->thumbnail(SeatColour)));
    ASSERT_TRUE(harness->waitUntil([&] { return idle() && scooter->choicePanel()->getPosition() == kChoicePanelUp; }, 3));
    const std::vector<engine::Button*>& seats = scooter->strips().itemButtons(kSeatColourStrip);
    ASSERT_GE(seats.size(), 3u);
    // The strip scrolls by itself after opening, and a button's centre only holds for the tap once
    // that has stopped.
    harness->waitUntil([&] { return !scooter->strips().itemStrip(kSeatColourStrip)->isAutoScrolling(); }, 2);
    harness->tap(centreOf(seats[2]));
    EXPECT_TRUE(scooter->seatColour()->isVisible());
    // The list counts from 0 and the files from 1, so index 2 gives picture 3.
    EXPECT_EQ(scooter->seatColour()->getFileName(), "SR_SeatColor1_3.png");
    harness->tap(centreOf(scooter->doneButton()));
    const double done = harness->seconds();
    harness->waitUntil([&] { return harness->seconds() >= done + 2.0; }, 3);
    EXPECT_EQ(scooter->thumbnail(Sticker)->getOpacity(), 255);
    EXPECT_EQ(scooter->panelLayer()->getPosition(), Vec2(0, 0));

    // The sticker can be lit while the workshop is still locked, so the lock is awaited before the
    // tap.
    ASSERT_TRUE(harness->waitUntil([&] { return idle(); }, 1));
    harness->tap(centreOf(scooter->thumbnail(Sticker)));
    ASSERT_TRUE(harness->waitUntil([&] { return idle() && scooter->choicePanel()->getPosition() == kChoicePanelUp; }, 3));
    harness->waitUntil([&] { return !scooter->strips().itemStrip(kStickerStrip)->isAutoScrolling(); }, 2);
    harness->tap(centreOf(scooter->strips().itemButtons(kStickerStrip)[0]));
    harness->tap(centreOf(scooter->doneButton()));
    ASSERT_TRUE(harness->waitUntil([&] { return scooter->isLevelFinished(); }, 1.2));
    EXPECT_EQ(played("cheer.mp3"), 1u);
    EXPECT_EQ(scooter->sticker()->getFileName(), "SR_StickeUse1.png");

    // The sticker strip opens again; its Done only closes it.
    ASSERT_TRUE(harness->waitUntil([&] { return idle(); }, 3));
    harness->tap(centreOf(scooter->thumbnail(Sticker)));
    ASSERT_TRUE(harness->waitUntil([&] { return idle() && scooter->choicePanel()->getPosition() == kChoicePanelUp; }, 3));
    harness->waitUntil([&] { return !scooter->strips().itemStrip(kStickerStrip)->isAutoScrolling(); }, 2);
    harness->tap(centreOf(scooter->strips().itemButtons(kStickerStrip)[4]));
    harness->tap(centreOf(scooter->doneButton()));
    // More than twice the 1.2 s allowed for the first level end, so a second cheer would have been
    // recorded by now.
    harness->advance(2.5);
    EXPECT_EQ(scooter->sticker()->getFileName(), "SR_StickeUse5.png");
    EXPECT_EQ(played("cheer.mp3"), 1u) << "one end";
    EXPECT_EQ(scooter->panelLayer()->getPosition(), Vec2(0, 0));
}

TEST_F(ScooterRepairTest, StripButtonsComeFromTheFilesTaggedWithTheirNumber) {
    const std::vector<engine::Button*>& stickers = scooter->strips().itemButtons(kStickerStrip);
    // The placeholder pack has numbers 1..10, 100 wide.
    ASSERT_EQ(stickers.size(), 10u);
    // The order in the list, the tag and the place have to agree: button 0 has tag 1 at x 60,
    // button 9 has tag 10 at x 1050.
    for (std::size_t k = 0; k < stickers.size(); ++k) {
        EXPECT_EQ(stickers[k]->getTag(), static_cast<int>(k) + 1);
        EXPECT_EQ(stickers[k]->getPositionX(), 60 + 110 * static_cast<float>(k));
    }
    EXPECT_EQ(scooter->strips().itemStrip(kStickerStrip)->getContentSize(), engine::Size(714, 200));
    // The slot after the last button would be at 60 + 110 * 10 = 1160, and 59 less gives 1101.
    // That is wider than the 714 of the view, so the strip can scroll.
    EXPECT_EQ(scooter->strips().itemStrip(kStickerStrip)->getInnerContainerSize().width, 1160 - 59);
    // A strip that is not open is parked far off the screen, out of reach of any finger.
    EXPECT_EQ(scooter->strips().itemStrip(kSeatColourStrip)->getPosition(), Vec2(100000, 100000));
}

}  // namespace
