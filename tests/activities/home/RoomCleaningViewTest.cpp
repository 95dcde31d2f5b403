// The room played through real touches: the lock after each stage, the wipe
// thresholds and contact points of the four tools, the drop circle, the marks on
// thumbnails, a cancelled drag carried on by the next touch, and the pillow.
#include <string>
#include <vector>

#include "RoomCleaningTestSupport.h"

namespace {

using namespace room_layout;
using engine::Vec2;

// --- stage locks -----------------------------------------------------------------------------

TEST_F(RoomCleaningTest, TheFirstPieceCanBePickedAtOnceWithoutAStartLock) {
    EXPECT_TRUE(idle());
    press(centreOf(room->rubbish(0)));
    EXPECT_FALSE(room->rubbish(0)->isVisible());
    EXPECT_EQ(room->rubbish(0)->getTag(), 10);
    EXPECT_NE(room->carriedCopy(), nullptr);
}

// Each stage's end locks input; a touch two ticks before the end is refused and the
// next thing is there three ticks after (rubbish 2.2 s, toys 2.2 s re-locked at 1 s for 3 s,
// towel and mop 2 s, broom 1.5 s, paw cleaner 2.5 s to the armed pillow).
TEST_F(RoomCleaningTest, EachStageEndLocksInputForItsOwnWindow) {
    struct Window {
        const char* name;
        double seconds;
        std::function<void()> finish;
        std::function<engine::Node*()> next;
    };
    const auto finishTool = [this](int tool) {
        const Vec2 contact = pickTool(tool);
        for (engine::Sprite* mark : room->marks(kTools[static_cast<std::size_t>(tool)].targets))
            for (int move = 0; move < 120 && mark->getOpacity() > 0; ++move) rub(mark, contact, 1);
    };
    const std::vector<Window> windows = {
        {"rubbish", 2.2, [&] { clearRubbish(); }, [&] { return room->toy(0); }},
        {"toys", 4.0, [&] { clearToys(); }, [&] { return room->thumbnail(Towel); }},
        {"towel", 2.0, [&] { finishTool(Towel); }, [&] { return room->thumbnail(Mop); }},
        {"mop", 2.0, [&] { finishTool(Mop); }, [&] { return room->thumbnail(Broom); }},
        {"broom", 1.5, [&] { finishTool(Broom); }, [&] { return room->thumbnail(PawCleaner); }},
        {"paw cleaner", 2.5, [&] { finishTool(PawCleaner); }, [&] { return room->pillow(); }},
    };
    for (const Window& window : windows) {
        SCOPED_TRACE(window.name);
        window.finish();
        const double end = harness->seconds();
        EXPECT_FALSE(idle());
        // The finger that finished a tool lifts under the lock: nothing happens, not even the log line.
        harness->log().clear();
        lift(harness->worldCentre(harness->layer()));
        EXPECT_FALSE(harness->log().contains("Vec2("));
        engine::Node* next = window.next();
        advanceTo(end + window.seconds - 2 * kTick);
        // Thumbnails slide in during the lock (the towel by 3.5 s, the others by 1.5 s) and are
        // in place before it ends.
        if (next != room->toy(0) && next != room->pillow()) {
            EXPECT_EQ(next->getPosition().x, 382);
        }
        Vec2 at = centreOf(next);
        harness->log().clear();
        press(at);
        // Refused: not claimed, so neither its moves nor its end do anything.
        moveTo(at + Vec2{0, 5});
        lift(at);
        EXPECT_FALSE(harness->log().contains("Vec2(")) << "claimed under the lock";
        EXPECT_EQ(room->carriedCopy(), nullptr);
        EXPECT_EQ(room->heldTool(), nullptr);
        EXPECT_EQ(popup(), nullptr);
        advanceTo(end + window.seconds + 3 * kTick);
        at = centreOf(next);
        press(at);
        if (next == room->pillow()) {
            EXPECT_NE(popup(), nullptr) << "pillow not armed after the lock";
        } else {
            EXPECT_TRUE(room->carriedCopy() || room->heldTool()) << "nothing picked after the lock";
        }
        if (next != room->pillow()) {
            // Put it back for the next row's play.
            lift(at);
        }
    }
}

// --- tools --------------------------------------------------------------------------------------

struct Threshold {
    int tool;
    int marksIndex;
    // Where the contact goes from the mark's centre: the towel aims clear of the mark beside it.
    Vec2 aim;
    int movesShort;
    int leftAfterShort;
};

TEST_F(RoomCleaningTest, AMarkIsCleanOnItsThresholdMoveAndNotBefore) {
    // 255 - 2k <= 29 at k = 113; 255 - 5k at k = 46.
    const Threshold rows[] = {
        {Towel, 1, {-60, 40}, 112, 31},
        {Mop, 0, {0, 0}, 45, 30},
        {Broom, 0, {0, 0}, 112, 31},
        {PawCleaner, 0, {0, 0}, 112, 31},
    };
    for (const Threshold& row : rows) {
        SCOPED_TRACE("tool " + std::to_string(row.tool));
        skipToTool(row.tool);
        const Vec2 contact = pickTool(row.tool) - row.aim;
        const DirtList list = kTools[static_cast<std::size_t>(row.tool)].targets;
        engine::Sprite* mark = room->marks(list)[static_cast<std::size_t>(row.marksIndex)];
        rub(mark, contact, row.movesShort);
        EXPECT_EQ(mark->getOpacity(), row.leftAfterShort);
        EXPECT_EQ(room->stageCount(row.tool), 0);
        rub(mark, contact, 1);
        EXPECT_EQ(mark->getOpacity(), 0);
        EXPECT_EQ(room->stageCount(row.tool), 1);
        EXPECT_EQ(burstsAt(room, mark->getPosition()), 1);
        // A clean mark gets no arrow, and no more rubbing changes it.
        EXPECT_FALSE(bankArrowShows(row.marksIndex));
        rub(mark, contact, 3);
        EXPECT_EQ(mark->getOpacity(), 0);
        EXPECT_EQ(room->stageCount(row.tool), 1);
        lift(centreOf(mark));
        for (engine::Sprite* other : room->marks(list)) other->setOpacity(0);
    }
}

TEST_F(RoomCleaningTest, ADroppedToolComesBackAvailableAndTheMarkKeepsItsProgress) {
    skipToTool(Towel);
    Vec2 contact = pickTool(Towel);
    EXPECT_FALSE(room->thumbnail(Towel)->isVisible());
    engine::Sprite* mark = room->marks(TowelMarks)[1];
    rub(mark, contact, 60);
    EXPECT_EQ(mark->getOpacity(), 135);
    lift(centreOf(mark));

    engine::Sprite* thumb = room->thumbnail(Towel);
    EXPECT_EQ(room->heldTool(), nullptr);
    EXPECT_TRUE(thumb->isVisible());
    EXPECT_EQ(thumb->getOpacity(), 255);
    EXPECT_EQ(thumb->getTag(), 0);
    EXPECT_EQ(room->mainHint()->tapHand()->getPosition(), thumbAt(Towel) + Vec2(-20, 0));
    EXPECT_EQ(mark->getOpacity(), 135);

    contact = pickTool(Towel);
    rub(mark, contact, 53);
    EXPECT_EQ(mark->getOpacity(), 0) << "135 - 2 x 53 = 29 finishes it";
}

TEST_F(RoomCleaningTest, ToolsTouchDirtWithTheirOwnPoint) {
    // Each row: the tool, the mark, where the contact point sits from the mark's box
    // corner, and whether that counts.
    struct Row {
        const char* name;
        int tool;
        Vec2 fromMarkCentre;
        bool hits;
    };
    const Row rows[] = {
        {"mop 1 inside the right edge", Mop, {59, 0}, true},
        {"mop 1 outside the right edge", Mop, {61, 0}, false},
        {"mop 1 inside the top", Mop, {0, 29}, true},
        {"mop 1 outside the top", Mop, {0, 31}, false},
        {"broom bristles on the dust", Broom, {0, 0}, true},
        {"broom bristles just off the dust", Broom, {0, 41}, false},
    };
    int current = -1;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.tool != current) skipToTool(row.tool);
        current = row.tool;
        const Vec2 contact = pickTool(row.tool);
        engine::Sprite* mark = room->marks(kTools[static_cast<std::size_t>(row.tool)].targets)[0];
        const int before = mark->getOpacity();
        moveTo(centreOf(mark) + row.fromMarkCentre - contact);
        EXPECT_EQ(mark->getOpacity() < before, row.hits);
        lift(centreOf(mark));
    }
}

TEST_F(RoomCleaningTest, TheBroomTouchesFiftyLeftAndSeventyFiveBelowTheFinger) {
    skipToTool(Broom);
    const Vec2 contact = pickTool(Broom);
    // The broom's box (120 x 200) hangs at the finger less (50, 75): the bristles touch
    // 55 left of and 147 below the finger.
    EXPECT_NEAR(contact.x, -55, 0.01);
    EXPECT_NEAR(contact.y, -147, 0.01);
    engine::Sprite* dust = room->marks(FloorDust)[0];
    // The finger itself over the dust sweeps nothing.
    moveTo(centreOf(dust));
    EXPECT_EQ(dust->getOpacity(), 255);
}

TEST_F(RoomCleaningTest, OneTowelMoveCanWipeTwoMarks) {
    skipToTool(Towel);
    pickTool(Towel);
    // Centred at (572, 811) the towel's 200 x 160 box meets marks 1 and 3.
    moveTo(world({572, 811}));
    EXPECT_EQ(room->marks(TowelMarks)[0]->getOpacity(), 253);
    EXPECT_EQ(room->marks(TowelMarks)[2]->getOpacity(), 253);
    EXPECT_EQ(room->marks(TowelMarks)[1]->getOpacity(), 255);
    EXPECT_EQ(room->marks(TowelMarks)[3]->getOpacity(), 255);
}

TEST_F(RoomCleaningTest, ToolSoundsAndParticlesComeAtMostOncePerTheirWhile) {
    skipToTool(Mop);
    const Vec2 contact = pickTool(Mop);
    engine::Sprite* spot = room->marks(MopSpots)[0];
    // 40 moves over 0.67 s: the mop's 0.8 s throttle lets one sound through.
    rub(spot, contact, 40);
    EXPECT_EQ(played("Classroom_mop.mp3"), 1u);
    moveAround(world({700, 1200}), 10);
    rub(spot, contact, 1);
    EXPECT_EQ(played("Classroom_mop.mp3"), 2u) << "0.85 s after the first";
    // The mop's water goes where the mop touches (the rub ends 1 right of the centre).
    EXPECT_EQ(room->particlesOf(Mop)->getPosition(), spot->getPosition() + Vec2(-1, 0));
}

// --- carrying ------------------------------------------------------------------------------------

TEST_F(RoomCleaningTest, APieceGoesInWhenItsBoxComesWithinTwentyOfTheDropPoint) {
    engine::Sprite* piece = room->rubbish(0);
    const float halfWidth = piece->getContentSize().width / 2;
    // The copy's right edge 20 and 21 left of the drop point, level with it.
    struct Row {
        float gap;
        bool delivered;
    };
    for (const Row row : {Row{21, false}, Row{20, true}}) {
        SCOPED_TRACE(row.gap);
        const Vec2 copyCentre = kBinDrop - Vec2{row.gap + halfWidth, 0};
        press(centreOf(piece));
        moveTo(fingerCarrying(copyCentre));
        lift(fingerCarrying(copyCentre));
        EXPECT_EQ(room->stageCount(4), row.delivered ? 1 : 0);
        EXPECT_EQ(piece->isVisible(), !row.delivered);
    }
    EXPECT_EQ(played("Classroom_dustbin throw.mp3"), 1u);
}

TEST_F(RoomCleaningTest, APieceDroppedOffTargetGoesBackAndEveryArrowReturns) {
    engine::Sprite* piece = room->rubbish(2);
    press(centreOf(piece));
    EXPECT_FALSE(bankArrowShows(0)) << "the pick hides the bank";
    moveTo(world({400, 900}));
    lift(world({400, 900}));
    harness->tick();
    EXPECT_TRUE(piece->isVisible());
    EXPECT_EQ(piece->getTag(), 0);
    EXPECT_EQ(piece->getPosition(), kRubbish[2].position);
    EXPECT_EQ(room->carriedCopy(), nullptr);
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(bankArrowShows(i)) << "arrow " << i;
}

TEST_F(RoomCleaningTest, ADeliveredPieceIsParkedAndItsArrowStaysOff) {
    engine::Sprite* piece = room->rubbish(1);
    press(centreOf(piece));
    moveTo(fingerCarrying(kBinDrop));
    engine::Node* copy = nullptr;
    for (const auto& child : room->getChildren())
        if (child->getLocalZOrder() == 100 && child->getTag() == 1 && child.get() != room->dustbin())
            copy = child.get();
    ASSERT_NE(copy, nullptr);
    lift(fingerCarrying(kBinDrop));
    harness->advance(0.6);
    // The arrows of the pieces left, not of the one in the bin.
    EXPECT_EQ(copy->getPosition(), Vec2(100000, 100000));
    EXPECT_NE(copy->getParent(), nullptr) << "parked, not removed";
    EXPECT_FALSE(bankArrowShows(1));
    EXPECT_TRUE(bankArrowShows(0));
}

TEST_F(RoomCleaningTest, WaitingToysAndUsedThumbnailsCannotBePicked) {
    // Toys wait at 254 during the rubbish stage.
    press(centreOf(room->toy(0)));
    EXPECT_TRUE(room->toy(0)->isVisible());
    EXPECT_EQ(room->carriedCopy(), nullptr);
    lift(centreOf(room->toy(0)));

    // At the paw cleaner's stage the used towel lies invisible under it at (382, 235).
    for (int tool = Towel; tool < PawCleaner; ++tool) {
        room->thumbnail(tool)->setPosition({382, tool == Mop || tool == Broom ? 335.0f : 235.0f});
        room->thumbnail(tool)->setOpacity(0);
        room->thumbnail(tool)->setTag(10);
    }
    skipToTool(PawCleaner);
    press(world({382, 235}));
    EXPECT_EQ(room->heldToolIndex(), PawCleaner);
}

// --- a drag the system cancelled ----------------------------------------------------------------

TEST_F(RoomCleaningTest, ACancelledCarryIsCarriedOnByTheNextTouchAndNothingElseIsPicked) {
    struct Row {
        const char* name;
        bool toys;
    };
    for (const Row row : {Row{"rubbish", false}, Row{"toys", true}}) {
        SCOPED_TRACE(row.name);
        if (row.toys) {
            room->ToolsEntry(4);
            waitIdle();
        }
        const auto piece = [&](int i) { return row.toys ? room->toy(i) : room->rubbish(i); };
        const Vec2 drop = row.toys ? kToyBoxDrop : kBinDrop;
        const int count = row.toys ? 4 : 6;
        const int stage = row.toys ? 5 : 4;

        press(centreOf(piece(0)));
        moveTo(world({400, 1000}));
        harness->touchCancel(world({400, 1000}));
        EXPECT_TRUE(harness->log().contains("touch cancelled"));
        engine::Sprite* copy = room->carriedCopy();
        ASSERT_NE(copy, nullptr) << "a cancel leaves the piece in the hand";

        // The next touch starts on another piece: it stays where it is.
        press(centreOf(piece(1)));
        EXPECT_TRUE(piece(1)->isVisible());
        EXPECT_NE(piece(1)->getTag(), 10);
        EXPECT_EQ(room->carriedCopy(), copy) << "one copy only";
        moveTo(fingerCarrying(drop));
        EXPECT_EQ(room->stageCount(stage), 1) << "the first piece went in";
        lift(fingerCarrying(drop));

        // The rest still go in, so the stage can end.
        for (int i = 1; i < count; ++i) ASSERT_TRUE(carry(piece(i), drop)) << "piece " << i + 1;
        EXPECT_EQ(room->stageCount(stage), count);
        if (!row.toys) {
            advanceTo(harness->seconds() + 1.5 + kTick);
            EXPECT_EQ(room->toy(0)->getOpacity(), 255) << "toys free 1.5 s after the sixth piece";
            waitIdle();
        }
    }
}

TEST_F(RoomCleaningTest, ACancelledToolDragIsCarriedOnByTheNextTouch) {
    skipToTool(Towel);
    const Vec2 contact = pickTool(Towel);
    engine::Sprite* mark = room->marks(TowelMarks)[1];
    rub(mark, contact, 10);
    harness->touchCancel(centreOf(mark));
    ASSERT_NE(room->heldTool(), nullptr);
    EXPECT_EQ(mark->getOpacity(), 235);
    press(centreOf(mark) - contact);
    rub(mark, contact, 10);
    EXPECT_EQ(mark->getOpacity(), 215);
}

// --- the pillow ----------------------------------------------------------------------------------

TEST_F(RoomCleaningTest, ThePillowOpensOnePopupOnceArmed) {
    harness->tap(centreOf(room->pillow()));
    EXPECT_EQ(popup(), nullptr) << "not armed yet";
    EXPECT_FALSE(room->isPillowArmed());

    room->ToolsEntry(PawCleaner);
    EXPECT_TRUE(room->isPillowArmed());
    EXPECT_EQ(room->mainHint()->getOpacity(), 254);
    waitIdle();
    harness->audio().clearCalls();
    harness->tap(centreOf(room->pillow()));
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(popup()->getLocalZOrder(), 1000);
    EXPECT_EQ(room->mainHint()->getOpacity(), 255);
    EXPECT_EQ(played("panel_come.mp3"), 1u);
    EXPECT_EQ(played("TapSound.mp3"), 1u);
    const double opened = harness->seconds();
    advanceTo(opened + 0.5);
    EXPECT_NEAR(popup()->getScaleX(), 0.5, 0.02);
    advanceTo(opened + 1.0 + kTick);
    EXPECT_EQ(popup()->getScaleX(), 1.0f);

    harness->tap(centreOf(room->pillow()));
    int popups = 0;
    for (const auto& child : room->getChildren()) popups += child->getTag() == kPopupTag ? 1 : 0;
    EXPECT_EQ(popups, 1);
}

TEST_F(RoomCleaningTest, ThePawCleanersHandOverDropsThePanelAndPointsAtThePillow) {
    room->ToolsEntry(PawCleaner);
    EXPECT_EQ(room->thumbnail(PawCleaner)->getOpacity(), 0);
    harness->advance(2.2);
    for (int tool = 0; tool < ToolCount; ++tool)
        EXPECT_EQ(thumbAt(tool).y, kTools[static_cast<std::size_t>(tool)].offScreen.y - 800) << "tool " << tool;
    EXPECT_TRUE(room->mainHint()->tapHand()->isVisible());
    EXPECT_EQ(room->mainHint()->tapHand()->getPosition(), kPillow.position);
    EXPECT_EQ(played("panel_come.mp3"), 1u) << "1.2 s later";
}

}  // namespace
