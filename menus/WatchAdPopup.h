#pragma once
// The locked-level popup: offers a rewarded video for a locked level. The level
// list owns the outcome: it polls for the reward, removes this popup and starts
// the level.

#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "menus/MenuLayer.h"

class WatchAdPopup : public MenuLayer {
public:
    static engine::ScenePtr createScene();

    bool init() override;
    const char* kindName() const override { return "WatchAdPopup"; }

protected:
    // Every touch is claimed, so nothing reaches the list below, even while busy.
    bool onTouchBegan(engine::Touch& touch) override;

private:
    void close();
    void watch();

    engine::Sprite* board_ = nullptr;
    engine::Sprite* closeButton_ = nullptr;
    engine::Sprite* watchButton_ = nullptr;
};
