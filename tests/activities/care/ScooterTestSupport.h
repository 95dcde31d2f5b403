#pragma once
// Boots the game headless on a tall phone (HeightAdjust 182, so the workshop layer
// stands at y 91) with level 10 set and runs the scooter workshop. Fingers go through
// the real input path, one move per tick.

#include <string>

#include "activities/care/ScooterRepair.h"
#include "activities/care/ScooterRepair_BulbPopup.h"
#include "activities/care/ScooterRepair_WheelAirPopup.h"
#include "tests/activities/ActivitySceneTest.h"

class ScooterTest : public ActivitySceneTest<ScooterRepair, 10> {
protected:
    void SetUp() override {
        ActivitySceneTest::SetUp();
        scooter = scene;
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
    std::size_t logged(const std::string& text) const { return harness->log().count(text); }

    ScooterRepair* scooter = nullptr;
};
