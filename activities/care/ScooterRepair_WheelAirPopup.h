#pragma once
// The scooter's tyre: the pump is dragged onto the valve three times; each time it
// pumps and the tyre fills a step. After the third the pump slides away and the popup
// hands back to the scooter (which hides its pump picture and turns its panel page).

#include "core/activity/ActivityPopup.h"
#include "engine/nodes/Sprite.h"

class ScooterRepair_WheelAirPopup : public ActivityPopup {
public:
    ScooterRepair_WheelAirPopup();
    bool init() override;
    const char* kindName() const override { return "ScooterRepair_WheelAirPopup"; }

    engine::Sprite* backdrop() const { return backdrop_; }
    engine::Sprite* tyre() const { return tyre_; }
    engine::Sprite* pump() const { return tools().thumbnail(0); }
    // The number of the next pumping cycle (1..3); 4 once done.
    int cycle() const { return cycle_; }

protected:
    void touchEnded(engine::Vec2 point) override;
    void onToolPicked(int index, engine::Sprite& copy) override;
    void onToolMoved(int index, engine::Sprite& copy) override;

private:
    void seat(engine::SpritePtr copy);
    void pumpReturns(engine::Sprite& copy, int cycle);

    engine::Sprite* backdrop_ = nullptr;
    engine::Sprite* tyre_ = nullptr;
    int cycle_ = 1;
};
