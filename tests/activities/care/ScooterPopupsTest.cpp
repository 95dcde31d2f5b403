// The scooter's two popups, opened from their tools as a player opens them: the tyre's
// three pump cycles with their locks, the valve test of the copy 200 left of the finger,
// a drop and a cancel; the headlight's steps in order under their locks, the Done that
// a colour must raise first, and both popups keeping every touch from the workshop.
#include <cmath>
#include <string>
#include <vector>

#include "ScooterTestSupport.h"

namespace {

using engine::Vec2;
using namespace scooter_layout;

// Opens each popup by lighting its tool and tapping it, then drives it with touches at popup
// points and checks sprites, counters and locks against simulated time. A shared fixture does the
// opening, and one fixture per popup builds on it and clears the recorded sounds, so each test
// counts from an open, silent popup. Time is read just after the touch that starts a step, and
// later checks are offsets from it. Results are read on both sides: the popup's own nodes, and the
// workshop's thumbnails and pictures behind it.
class ScooterPopupsTest : public ScooterTest {
protected:
    // Returns null after recording a failure if the tap opened nothing or a popup of another type,
    // so callers assert on the result. The wait for full scale matters because popup points only
    // map to their final places on screen once the opening animation is over.
    template <typename Popup>
    Popup* open(int tool) {
        lightTool(tool);
        harness->tap(centreOf(scooter->thumbnail(tool)));
        Popup* popup = dynamic_cast<Popup*>(scooter->popup());
        EXPECT_NE(popup, nullptr);
        if (popup) {
            EXPECT_TRUE(harness->waitUntil([&] { return popup->getScaleX() >= 1; }, 1));
        }
        return popup;
    }
    bool popupGone() const { return scooter->popup() == nullptr; }
};

// Added at scale 0 during the opening tap, the popup already keeps the next touch.
TEST_F(ScooterPopupsTest, APopupJustOpenedKeepsTheNextTapFromTheWorkshop) {
    lightTool(AirPump);
    const Vec2 thumb = centreOf(scooter->thumbnail(AirPump));
    harness->touchDown(thumb);
    harness->touchUp(thumb);
    ASSERT_NE(scooter->popup(), nullptr);
    // Scale 0 shows that no animation step has run yet, which is the moment under test; the helper
    // that waits for full scale would miss it.
    ASSERT_EQ(scooter->popup()->getScaleX(), 0);
    harness->touchDown(thumb);
    harness->touchUp(thumb);
    harness->tap(centreOf(scooter->settingPanel()->gearButton()));
    int popups = 0;
    for (const auto& child : scooter->getChildren()) popups += child->getTag() == kWheelAirPopupTag;
    EXPECT_EQ(popups, 1);
    // The one sound belongs to the opening tap; a second would mean that the thumbnail or the gear
    // had heard a later touch.
    EXPECT_EQ(played("TapSound.mp3"), 1u);
    EXPECT_FALSE(scooter->settingPanel()->isOpen());
    auto* air = dynamic_cast<ScooterRepair_WheelAirPopup*>(scooter->popup());
    ASSERT_NE(air, nullptr);
    EXPECT_FALSE(air->isToolHeld());
    // Turning a world point into the space of a node at scale 0 can divide by zero, so the stored
    // point is checked for NaN as well.
    EXPECT_FALSE(std::isnan(air->lastTouchPoint().x));
}

// --- the wheel-air popup --------------------------------------------------------------

class WheelAirTest : public ScooterPopupsTest {
protected:
    void SetUp() override {
        ScooterPopupsTest::SetUp();
        air = open<ScooterRepair_WheelAirPopup>(AirPump);
        ASSERT_NE(air, nullptr);
        harness->audio().clearCalls();
    }
    Vec2 popupWorld(Vec2 popupPoint) const { return air->convertToWorldSpace(popupPoint); }
    // Leaves the finger down, so each caller has to lift, cancel or move it before the next touch.
    void pickPump() { harness->touchDown(popupWorld({480, 220})); }
    // Picks the pump and moves the finger to a popup point.
    void dragTo(Vec2 finger) {
        pickPump();
        moveTo(popupWorld(finger));
    }
    // Visible alone is not enough: the pump shows again at about 1.6 s while the backdrop stays
    // locked until 3 s, so the lock and the tag are awaited too.
    void waitPumpBack() {
        ASSERT_TRUE(harness->waitUntil(
            [&] { return !air->backdrop()->isBusy() && air->pump()->isVisible() && air->pump()->getTag() == 0; }, 4));
    }

    ScooterRepair_WheelAirPopup* air = nullptr;
};

TEST_F(WheelAirTest, ThreeCyclesFillTheTyreAndTheLastHandsBack) {
    for (int cycle = 1; cycle <= 3; ++cycle) {
        SCOPED_TRACE("cycle " + std::to_string(cycle));
        dragTo({480, 436});
        const double seated = harness->seconds();
        // The counter starts at 1 and moves on as the pump seats, before the finger lifts: the
        // first cycle reads 2 here, the third reads 4.
        EXPECT_EQ(air->cycle(), cycle + 1);
        EXPECT_TRUE(air->backdrop()->isBusy());
        lift(popupWorld({480, 436}));
        // The 0.02 s over the full second is a little more than one tick of 1/60 s, so a change
        // due at 1 s has landed whichever tick it falls on.
        harness->waitUntil([&] { return harness->seconds() >= seated + 1.02; }, 2);
        EXPECT_EQ(played("water spray.mp3"), static_cast<std::size_t>(cycle));
        const std::vector<std::string> tyres = {"SR_PopupAir_Ani2.png", "SR_PopupAir_Ani3.png"};
        if (cycle < 3) {
            EXPECT_EQ(air->tyre()->getFileName(), tyres[static_cast<std::size_t>(cycle - 1)]);
        } else {
            EXPECT_FALSE(air->tyre()->isVisible());
        }
        harness->waitUntil([&] { return harness->seconds() >= seated + 1.62; }, 2);
        if (cycle < 3) {
            EXPECT_TRUE(air->pump()->isVisible());
            EXPECT_EQ(air->pump()->getOpacity(), 255);
            EXPECT_EQ(air->pump()->getTag(), 0);
            harness->waitUntil([&] { return harness->seconds() >= seated + 2.9; }, 2);
            pickPump();
            EXPECT_FALSE(air->isToolHeld()) << "picked under the 3 s lock";
            // The refused touch still has to end, or the next pick would begin with a finger
            // already down.
            harness->touchUp(popupWorld({480, 220}));
            waitPumpBack();
            EXPECT_LE(harness->seconds(), seated + 3.05);
        } else {
            EXPECT_FALSE(air->pump()->isVisible()) << "the pump stays away after the third cycle";
            // The workshop has changed its tools by now while the popup is still closing, so the
            // hand-over is checked before the popup is gone.
            harness->waitUntil([&] { return harness->seconds() >= seated + 4.12; }, 3);
            EXPECT_FALSE(scooter->airPumpPicture()->isVisible());
            for (int tool = Towel; tool <= AirPump; ++tool) EXPECT_EQ(scooter->thumbnail(tool)->getScaleX(), 0);
            for (int tool = Bulb; tool <= Sticker; ++tool) EXPECT_EQ(scooter->thumbnail(tool)->getScaleX(), 1);
            EXPECT_FALSE(popupGone()) << "closing takes 0.5 s";
            EXPECT_TRUE(harness->waitUntil([&] { return popupGone(); }, 0.6));
        }
    }
}

TEST_F(WheelAirTest, TheCopyMustHoldTheValvePoint) {
    struct Row {
        Vec2 finger;
        bool seats;
    };
    // Each pair brackets an edge to one unit. With the copy 200 left of the finger, a finger at x
    // 601 puts it at 401 and still covers the valve, while 602 puts it at 402 and its left edge
    // has passed the point.
    const std::vector<Row> rows = {
        {{480, 336}, true}, {{480, 335}, false}, {{601, 436}, true}, {{602, 436}, false},
        {{480, 300}, false},  // the copy covers the tyre, not the valve
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("finger " + std::to_string(row.finger.x) + ", " + std::to_string(row.finger.y));
        // A seated pump moves the counter and starts the lock, so every row gets a new scene. The
        // calls stay paired, because the framework's own TearDown ends the last row's SetUp.
        TearDown();
        SetUp();
        dragTo(row.finger);
        EXPECT_EQ(air->cycle(), row.seats ? 2 : 1);
        // Seating takes the pump out of the hand at once, with the finger still down; after a miss
        // it stays held.
        EXPECT_EQ(air->isToolHeld(), !row.seats);
    }
}

TEST_F(WheelAirTest, ADropBeforeTheValvePutsThePumpBackAndACancelKeepsItInTheHand) {
    dragTo({480, 800});
    lift(popupWorld({480, 800}));
    EXPECT_FALSE(air->isToolHeld());
    EXPECT_TRUE(air->pump()->isVisible());
    EXPECT_EQ(air->pump()->getTag(), 0);
    EXPECT_EQ(air->cycle(), 1);
    EXPECT_FALSE(air->backdrop()->isBusy());

    // Picking it a second time also proves that the drop left the pump usable.
    dragTo({480, 800});
    harness->touchCancel(popupWorld({480, 800}));
    EXPECT_TRUE(air->isToolHeld());
    // The new touch lands far from the pump, so only a tool still in the hand can follow the move
    // to the valve.
    harness->touchDown(popupWorld({100, 900}));
    moveTo(popupWorld({480, 436}));
    EXPECT_EQ(air->cycle(), 2) << "the next touch carries the copy on";
}

TEST_F(WheelAirTest, UnderTheLockEveryTouchIsKeptFromTheWorkshop) {
    dragTo({480, 436});
    lift(popupWorld({480, 436}));
    ASSERT_TRUE(air->backdrop()->isBusy());
    // Cleared after the pump has seated, so the count below covers only the two taps that follow.
    harness->audio().clearCalls();
    harness->tap(centreOf(scooter->thumbnail(AirPump)));
    harness->tap(centreOf(scooter->settingPanel()->gearButton()));
    EXPECT_EQ(played("TapSound.mp3"), 0u);
    EXPECT_FALSE(scooter->settingPanel()->isOpen());
    EXPECT_EQ(air->cycle(), 2);
    int popups = 0;
    for (const auto& child : scooter->getChildren()) popups += child->getTag() == kWheelAirPopupTag;
    EXPECT_EQ(popups, 1);
}

// --- the bulb popup -------------------------------------------------------------------

class BulbTest : public ScooterPopupsTest {
protected:
    void SetUp() override {
        ScooterPopupsTest::SetUp();
        bulb = open<ScooterRepair_BulbPopup>(Bulb);
        ASSERT_NE(bulb, nullptr);
        harness->audio().clearCalls();
    }
    void tapOn(const engine::Node* node) { harness->tap(centreOf(node)); }
    // Taps under the lock are ignored, so a step taken without this wait would be lost.
    void waitIdle() { ASSERT_TRUE(harness->waitUntil([&] { return !bulb->backdrop()->isBusy(); }, 3)); }
    // The three steps, each once its lock is over; then the strip at rest.
    void connectEverything() {
        tapOn(bulb->brokenBulb());
        waitIdle();
        tapOn(bulb->blueWire());
        waitIdle();
        tapOn(bulb->redWire());
        // The panel and the strip are awaited as well as the lock, because colour buttons are
        // tapped where they stand and a moving strip would carry them from under the finger.
        ASSERT_TRUE(harness->waitUntil(
            [&] {
                return !bulb->backdrop()->isBusy() && bulb->colourPanel()->getPosition() == Vec2(391, 243) &&
                       !bulb->colourStrip()->isAutoScrolling();
            },
            4));
    }

    ScooterRepair_BulbPopup* bulb = nullptr;
};

TEST_F(BulbTest, StepsGoInOrderAndEachWaitsForItsLock) {
    tapOn(bulb->blueWire());
    tapOn(bulb->redWire());
    EXPECT_EQ(played("TapSound.mp3"), 0u) << "wires before the bulb";
    EXPECT_EQ(bulb->blueWire()->getPosition(), Vec2(111, 616));

    tapOn(bulb->brokenBulb());
    const double removed = harness->seconds();
    EXPECT_EQ(bulb->brokenBulb()->getOpacity(), 0);
    EXPECT_EQ(bulb->lamp()->getFileName(), "SR_PopupBulb_Bulb_Bulb_Full.png");
    // At 1.42 s the wire is already lit but the lock runs to 1.5 s, so full opacity does not yet
    // mean that a tap counts.
    harness->waitUntil([&] { return harness->seconds() >= removed + 1.42; }, 2);
    EXPECT_EQ(bulb->blueWire()->getOpacity(), 255) << "lit at 1.4 s";
    tapOn(bulb->blueWire());
    EXPECT_EQ(bulb->blueWire()->getPosition(), Vec2(111, 616)) << "still locked until 1.5 s";
    harness->waitUntil([&] { return harness->seconds() >= removed + 1.52; }, 2);
    tapOn(bulb->blueWire());
    EXPECT_EQ(bulb->blueWire()->getPosition(), Vec2(112, 645));
    // A connected wire rests at 254, one below the 255 of a lit one, so the exact value tells the
    // two states apart.
    EXPECT_EQ(bulb->blueWire()->getOpacity(), 254);
    waitIdle();
    tapOn(bulb->redWire());
    const double connected = harness->seconds();
    EXPECT_EQ(bulb->lamp()->getFileName(), "SR_PopupBulb_Bulb_Bulb_On.png");
    EXPECT_EQ(bulb->redWire()->getPosition(), Vec2(533, 369));
    harness->waitUntil([&] { return harness->seconds() >= connected + 1.52; }, 2);
    EXPECT_EQ(bulb->colourPanel()->getPosition(), Vec2(391, 243));
}

TEST_F(BulbTest, DoneAtScaleZeroIsNoTargetEvenAtItsOwnPoint) {
    connectEverything();
    ASSERT_EQ(bulb->doneButton()->getScaleX(), 0);
    harness->tap(bulb->convertToWorldSpace({670, 931}));
    // Longer than the 0.5 s in which Done removes the popup, so a tap that had worked would show.
    harness->advance(0.6);
    EXPECT_FALSE(popupGone());
    EXPECT_TRUE(scooter->light()->isVisible());
    EXPECT_EQ(scooter->thumbnail(SeatColour)->getOpacity(), 150);
}

TEST_F(BulbTest, TheLastColourStaysAndDoneHandsBack) {
    connectEverything();
    const std::vector<engine::Button*>& colours = bulb->colourButtons();
    ASSERT_GE(colours.size(), 5u);
    // Looks a colour up by its tag, not by its place in the strip; an unknown tag falls back to
    // the first button.
    auto colourTagged = [&](int tag) {
        for (engine::Button* button : colours)
            if (button->getTag() == tag) return button;
        return colours.front();
    };
    // Returning to 2 after 5 checks that the latest choice wins, even when it was used before.
    for (int tag : {2, 5, 2}) tapOn(colourTagged(tag));
    EXPECT_EQ(bulb->lamp()->getFileName(), "SR_PopupBulb_Use_2.png");
    ASSERT_TRUE(harness->waitUntil([&] { return bulb->doneButton()->getScaleX() >= 1; }, 1));
    tapOn(bulb->doneButton());
    const double done = harness->seconds();
    EXPECT_FALSE(scooter->light()->isVisible());
    harness->waitUntil([&] { return harness->seconds() >= done + 1.02; }, 2);
    EXPECT_EQ(scooter->thumbnail(SeatColour)->getOpacity(), 255);
    EXPECT_EQ(scooter->thumbnail(Bulb)->getOpacity(), 150);
    EXPECT_TRUE(popupGone()) << "removed 0.5 s after Done";
}

TEST_F(BulbTest, TheWorkshopSeesNoTouchWhetherThePopupIsIdleOrBusy) {
    // Idle has to come first, since the busy pass starts the lock by removing the bulb.
    for (bool busy : {false, true}) {
        SCOPED_TRACE(busy ? "busy" : "idle");
        if (busy) {
            tapOn(bulb->brokenBulb());
            ASSERT_TRUE(bulb->backdrop()->isBusy());
        }
        harness->audio().clearCalls();
        // Opening the bulb popup left the towel's thumbnail at scale 0, so its place comes from
        // the tool table.
        harness->tap(world(kTools[Towel].slot));
        harness->tap(centreOf(scooter->settingPanel()->gearButton()));
        EXPECT_EQ(played("TapSound.mp3"), 0u);
        EXPECT_FALSE(scooter->settingPanel()->isOpen());
        EXPECT_FALSE(scooter->isToolHeld());
    }
}

}  // namespace
