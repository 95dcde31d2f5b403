#pragma once
// The scooter's headlight: the broken bulb, then the blue wire, then the red one are
// tapped in order; a colour is chosen from a strip and Done hands back to the scooter
// (which hides its broken light and lights its next tool).

#include "core/activity/ActivityPopup.h"
#include "core/activity/ThumbStrips.h"
#include "engine/nodes/Sprite.h"

class ScooterRepair_BulbPopup : public ActivityPopup {
public:
    ScooterRepair_BulbPopup();
    bool init() override;
    const char* kindName() const override { return "ScooterRepair_BulbPopup"; }

    // A colour button, on touch ended.
    void TouchEvent_SubThumb(engine::Node* sender, engine::Button::TouchEventType type);

    engine::Sprite* backdrop() const { return backdrop_; }
    engine::Sprite* brokenBulb() const { return brokenBulb_; }
    engine::Sprite* blueWire() const { return blueWire_; }
    engine::Sprite* redWire() const { return redWire_; }
    engine::Sprite* lamp() const { return lamp_; }
    engine::Sprite* colourPanel() const { return colourPanel_; }
    engine::Sprite* doneButton() const { return done_; }
    engine::ScrollView* colourStrip() const { return strips_.categoryStrip(); }
    const std::vector<engine::Button*>& colourButtons() const { return strips_.categoryButtons(); }

protected:
    bool touchBegan(engine::Vec2 point) override;

private:
    bool pressDone(engine::Vec2 point);
    bool tapStep(engine::Vec2 point);
    bool tapped(const engine::Sprite& sprite, engine::Vec2 point) const;
    void connect(engine::Sprite& wire, engine::Vec2 spark, engine::Vec2 connectedAt);
    void enterStrip();

    engine::Sprite* backdrop_ = nullptr;
    engine::Sprite* blueWire_ = nullptr;
    engine::Sprite* redWire_ = nullptr;
    engine::Sprite* lamp_ = nullptr;
    engine::Sprite* brokenBulb_ = nullptr;
    engine::Sprite* colourPanel_ = nullptr;
    engine::Sprite* done_ = nullptr;
    ThumbStrips strips_;
};
