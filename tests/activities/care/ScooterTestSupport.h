#pragma once
// Boots the game headless on a tall phone (HeightAdjust 182, so the workshop layer
// stands at y 91) with level 10 set and runs the scooter workshop. Fingers go through
// the real input path, one move per tick.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "activities/care/ScooterRepair.h"
#include "activities/care/ScooterRepair_BulbPopup.h"
#include "activities/care/ScooterRepair_WheelAirPopup.h"
#include "core/Globals.h"
#include "engine/app/Director.h"
#include "engine/services/RecordingAudio.h"
#include "engine/services/RecordingLogSink.h"
#include "tests/core/CoreTestSupport.h"

class ScooterTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        harness = std::make_unique<testkit::Harness>(gameOptions(1080, 2340));
        WhichLevel = 10;
        engine::Director::instance().replaceScene(ScooterRepair::createScene());
        harness->tick();
        scooter = harness->find<ScooterRepair>();
        ASSERT_NE(scooter, nullptr);
        harness->audio().clearCalls();
        harness->log().clear();
    }
    void TearDown() override {
        harness.reset();
        CoreTest::TearDown();
    }

    // A point of the workshop layer (and of its popups), in world units.
    engine::Vec2 world(engine::Vec2 layerPoint) const { return scooter->convertToWorldSpace(layerPoint); }
    engine::Vec2 centreOf(const engine::Node* node) const { return harness->worldCentre(node); }
    void moveTo(engine::Vec2 worldPoint) {
        harness->tick();
        harness->touchMove(worldPoint);
    }
    void lift(engine::Vec2 worldPoint) {
        harness->tick();
        harness->touchUp(worldPoint);
    }
    void waitFor(double seconds) {
        const double until = harness->seconds() + seconds;
        harness->waitUntil([&] { return harness->seconds() >= until - 1e-9; }, seconds + 1);
    }
    bool idle() const { return !scooter->background()->isBusy(); }
    // Lights tool k as the tools before it would have left it (the second page for 5..7).
    void lightTool(int tool) {
        for (int other = 0; other < scooter_layout::ToolCount; ++other) {
            engine::Sprite* thumb = scooter->thumbnail(other);
            thumb->setScale((tool >= scooter_layout::Bulb) == (other >= scooter_layout::Bulb) ? 1 : 0);
            thumb->setOpacity(other == tool ? 255 : 150);
        }
    }
    // Rubs the held tool back and forth at a world point for n moves.
    void rub(engine::Vec2 worldPoint, int moves) {
        for (int k = 0; k < moves; ++k) moveTo(worldPoint + engine::Vec2{k % 2 ? 2.0f : -2.0f, 0});
    }
    std::size_t played(const std::string& file) const { return harness->audio().timesPlayed(file); }
    std::size_t logged(const std::string& text) const { return harness->log().count(text); }

    std::unique_ptr<testkit::Harness> harness;
    ScooterRepair* scooter = nullptr;
};
