#pragma once
// Level 8: a baby put to bed. Tools light one at a time: swat three mosquitoes, wipe
// the runny nose, give the milk, throw the dirty diaper away and change it in a
// popup, give a spoon of medicine, swing the mobile, open the toy box and pick a
// toy, play the radio and switch off the lamp, which ends the level.

#include <array>

#include "activities/care/BabySleepingLayout.h"
#include "core/activity/ActivityLayer.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"

class BabySleeping : public ActivityLayer {
public:
    static engine::ScenePtr createScene();

    BabySleeping();
    bool init() override;
    const char* kindName() const override { return "BabySleeping"; }

    // The arrows toward the target of a tool.
    void ShowArrowHint(int tool);

    // Read-back for tests and bots.
    engine::Sprite* thumbnail(int tool) const { return tools().thumbnail(tool); }
    engine::Sprite* background() const { return background_; }
    engine::Sprite* mosquito(int index) const { return mosquitoes_.at(static_cast<std::size_t>(index)); }
    engine::Sprite* probe() const { return probe_; }
    engine::Sprite* nose() const { return nose_; }
    engine::Sprite* diaper() const { return diaper_; }
    engine::Sprite* diaperDirt() const { return dirt_; }
    engine::Sprite* dustbin() const { return dustbin_; }
    engine::Layer* diaperLayer() const { return diaperLayer_; }
    // Items 1..6 of the diaper popup.
    engine::Sprite* diaperItem(int item) const { return diaperItems_.at(static_cast<std::size_t>(item - 1)); }
    engine::Sprite* bottle() const { return bottle_; }
    engine::Sprite* toyThumb(int toy) const { return toyThumbs_.at(static_cast<std::size_t>(toy - 1)); }
    engine::Sprite* toySprite(int side) const { return toySprites_.at(static_cast<std::size_t>(side)); }
    engine::Sprite* nightOverlay() const { return night_; }
    engine::Sprite* blanket() const { return blanket_; }
    engine::Sprite* eyeBlink() const { return eyeBlink_; }
    engine::Layer* panelLayer() const { return panelLayer_; }
    bool isDiaperPopupOpen() const;

protected:
    bool touchBegan(engine::Vec2 point) override;
    bool isToolAvailable(int index, const engine::Sprite& thumbnail) const override;
    void onToolPicked(int index, engine::Sprite& copy) override;
    void onToolTapped(int index) override;
    void onToolMoved(int index, engine::Sprite& copy) override;
    void onToolReturned(int index) override;

private:
    void addRoom();
    void startBlinking();
    void addMosquitoes();
    void createPanel();
    void addToys();
    void CreateDiaperLayer();
    void raiseLikeTheRoom();

    // The popup's flaps, tapped in order.
    void tapFlap(engine::Vec2 point);
    void diaperChanged();
    bool pickToy(engine::Vec2 point);
    bool pickDirtyDiaper(engine::Vec2 point);
    void pickSpoon(engine::Sprite& spoon);
    void pourMedicine(engine::Sprite& spoon);

    // One move of each dragged tool.
    void swat(engine::Vec2 finger);
    void swatted(engine::Sprite& mosquito);
    void wipe(engine::Sprite& tissue);
    void giveMilk(engine::Sprite& bottle);
    void throwAway(engine::Sprite& dirtyDiaper);
    void giveMedicine(engine::Sprite& spoon);

    // The tapped tools.
    void swingMobile();
    void openToyBox();
    void playRadio();
    void switchOffLamp();

    // Thumbnail k stops its actions and waits at 150.
    void dim(int tool);
    // Thumbnail k stops its actions and is offered at 255.
    void light(int tool);
    void burst(engine::Vec2 at);
    // The main hint's tap hand at a point of the layer.
    void handAt(engine::Vec2 at, float angle, Seconds delay);
    void handOverSlot(int tool, Seconds delay, engine::Vec2 above = baby_layout::kHandAbove);
    void arrowAt(engine::Vec2 at);

    bool radioLitOnce_ = false;
    engine::Sprite* background_ = nullptr;
    engine::Sprite* blanket_ = nullptr;
    engine::Sprite* eyeBlink_ = nullptr;
    engine::Sprite* diaper_ = nullptr;
    engine::Sprite* dirt_ = nullptr;
    engine::Sprite* dustbin_ = nullptr;
    engine::Sprite* probe_ = nullptr;
    engine::Sprite* nose_ = nullptr;
    engine::Sprite* night_ = nullptr;
    engine::Sprite* bottle_ = nullptr;
    std::array<engine::Sprite*, 3> mosquitoes_{};
    std::array<engine::Sprite*, 6> diaperItems_{};
    std::array<engine::Sprite*, baby_layout::kToyCount> toyThumbs_{};
    std::array<engine::Sprite*, 2> toySprites_{};
    std::array<engine::Sprite*, baby_layout::ToolCount> rings_{};
    engine::Layer* panelLayer_ = nullptr;
    engine::Layer* diaperLayer_ = nullptr;
};
