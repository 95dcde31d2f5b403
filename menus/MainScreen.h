#pragma once
// The home screen: two blinking characters, the title, a big pulsing play button,
// the sound switch, rate, the maker's video channel and an unreachable share button.
// Play leads to the character choice.

#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "menus/MenuLayer.h"

class MainScreen : public MenuLayer {
public:
    static engine::ScenePtr createScene();

    bool init() override;
    const char* kindName() const override { return "MainScreen"; }

protected:
    // Buttons are tried in order, first hit wins; every touch is claimed.
    bool onTouchBegan(engine::Touch& touch) override;

private:
    void buildLayout();
    void play();
    void toggleSound();
    void share();
    void rate();
    void openChannel();

    engine::Sprite* background_ = nullptr;
    engine::Sprite* firstEyes_ = nullptr;
    engine::Sprite* secondEyes_ = nullptr;
    engine::Sprite* title_ = nullptr;
    engine::Sprite* playButton_ = nullptr;
    engine::Sprite* soundButton_ = nullptr;
    engine::Sprite* shareButton_ = nullptr;
    engine::Sprite* rateButton_ = nullptr;
    engine::Sprite* channelButton_ = nullptr;
};
