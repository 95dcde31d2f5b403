#pragma once
// Boots the game headless on a tall phone (HeightAdjust 182) and runs the room-cleaning
// scene. Fingers go through the real input path, one move per tick, at world points
// taken from the live nodes; stages can be skipped by calling the scene's own hand-overs.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "activities/home/RoomCleaningView.h"
#include "activities/home/RoomCleaningViewPopUp.h"
#include "core/Globals.h"
#include "core/ParticleHelpers.h"
#include "engine/app/Director.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/services/RecordingAudio.h"
#include "engine/services/RecordingLogSink.h"
#include "tests/activities/ActivitySceneTest.h"

class RoomCleaningTest : public ActivitySceneTest<RoomCleaningView, 6> {
protected:
    using Vec2 = engine::Vec2;

    void SetUp() override {
        ActivitySceneTest::SetUp();
        room = scene;
    }

    // --- time ---
    static constexpr double kTick = 1.0 / 60;
    void advanceTo(double seconds) {
        while (harness->seconds() + kTick / 2 < seconds) harness->tick();
    }
    bool idle() const { return !room->background()->isBusy(); }
    void waitIdle(double limit = 6) { ASSERT_TRUE(harness->waitUntil([&] { return idle(); }, limit)); }

    // --- places ---
    // Where a finger puts a carried piece's centre on a point of the room.
    Vec2 fingerCarrying(Vec2 layerPoint) const { return world(layerPoint - Vec2{0, 50}); }

    // --- fingers ---
    void press(Vec2 at) { harness->touchDown(at); }
    // moves moves around a world point, 1 either side, one per tick.
    void moveAround(Vec2 at, int moves) {
        for (int move = 0; move < moves; ++move) moveTo({at.x + (move % 2 == 0 ? -1.0f : 1.0f), at.y});
    }

    // --- the stages, played through touches ---
    // Carries piece index of a list into its box; true when it went in.
    bool carry(engine::Sprite* piece, Vec2 dropPoint) {
        press(centreOf(piece));
        moveTo(fingerCarrying(dropPoint));
        lift(fingerCarrying(dropPoint));
        return !piece->isVisible();
    }
    static constexpr Vec2 kBinDrop{94, 191};
    static constexpr Vec2 kToyBoxDrop{571, 192};
    void clearRubbish() {
        for (int i = 0; i < 6; ++i) ASSERT_TRUE(carry(room->rubbish(i), kBinDrop)) << "rubbish " << i + 1;
    }
    void clearToys() {
        for (int i = 0; i < 4; ++i) ASSERT_TRUE(carry(room->toy(i), kToyBoxDrop)) << "toy " << i + 1;
    }
    // Skips to a tool's stage by the scene's own hand-over, and waits for its thumbnail.
    void skipToTool(int tool) {
        // A finished stage hands over by itself: let it, and skip only what is left.
        ASSERT_TRUE(harness->waitUntil([&] { return !room->isBusy(); }, 3));
        const bool waitsOffScreen = !room->thumbnail(tool)->isBusy() && thumbAt(tool).x > 1000;
        if (waitsOffScreen && tool == room_layout::Towel) room->ExitBox(0.2f);
        if (waitsOffScreen && tool != room_layout::Towel) room->ToolsEntry(tool - 1);
        ASSERT_TRUE(harness->waitUntil([&] { return idle() && thumbAt(tool) == Vec2(382, tool % 3 == 0 ? 235 : 335); },
                                       6));
    }
    Vec2 thumbAt(int tool) const { return room->thumbnail(tool)->getPosition(); }
    // Picks the tool and moves it once, out of the way; returns where it touches from the finger.
    Vec2 pickTool(int tool) {
        press(centreOf(room->thumbnail(tool)));
        EXPECT_NE(room->heldTool(), nullptr) << "tool " << tool;
        const Vec2 parked = world({700, 1200});
        moveTo(parked);
        return contactOf(tool) - parked;
    }
    // The tool's contact point, in world units, from its live box.
    Vec2 contactOf(int tool) const {
        const engine::Rect box = room->heldTool()->getBoundingBox();
        Vec2 point{box.getMidX(), box.getMidY()};
        if (tool == room_layout::Mop) point = {box.getMidX(), box.getMinY()};
        if (tool == room_layout::Broom || tool == room_layout::PawCleaner)
            point = {box.getMidX() - 5, box.getMinY() + 28};
        return world(point);
    }
    // Rubs a mark with the held tool: moves moves with the contact on the mark's centre.
    void rub(engine::Sprite* mark, Vec2 contactFromFinger, int moves) {
        moveAround(centreOf(mark) - contactFromFinger, moves);
    }

    // --- read-back ---
    // Arrow hint layer i of the bank shows an arrow.
    bool bankArrowShows(int i) const {
        return room->arrowHint(i)->arrow()->getPosition() != HintAnimation::kArrowParking;
    }
    // Tool-complete bursts on a node at a point of its own.
    int burstsAt(const engine::Node* node, Vec2 at) const {
        int count = 0;
        for (const auto& child : node->getChildren()) {
            const auto* system = dynamic_cast<const engine::ParticleSystem*>(child.get());
            if (system && system->getDescription().sourceName == toolCompleteParticleFile(6) &&
                system->getPosition() == at)
                ++count;
        }
        return count;
    }
    RoomCleaningViewPopUp* popup() const {
        return dynamic_cast<RoomCleaningViewPopUp*>(room->getChildByTag(room_layout::kPopupTag));
    }
    // Arms the pillow the way the paw cleaner's hand-over does and opens the popup.
    void openPopup() {
        room->ToolsEntry(room_layout::PawCleaner);
        waitIdle();
        harness->tap(centreOf(room->pillow()));
        ASSERT_NE(popup(), nullptr);
    }

    // The scene under test; a test that starts a new room points it there.
    RoomCleaningView* room = nullptr;
};
