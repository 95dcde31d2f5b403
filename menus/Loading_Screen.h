#pragma once
// The loading screen between levels: shows the rectangle ad, fills its bar in
// 6 s, then shows an interstitial and routes to the next level.

#include "engine/nodes/Scene.h"
#include "menus/MenuLayer.h"

class Loading_Screen : public MenuLayer {
public:
    static engine::ScenePtr createScene();

    bool init() override;
    const char* kindName() const override { return "Loading_Screen"; }

protected:
    // Touches only track and log here.
    bool onTouchBegan(engine::Touch& touch) override;
    void onTouchCancelled(engine::Touch&) override {}

private:
    // Interstitial, WhichLevel + 1, then the router (which wraps 11 to level 1).
    void startNextLevel();
};
