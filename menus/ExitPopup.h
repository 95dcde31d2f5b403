#pragma once
// The popup that asks before leaving a level: no goes back to play, yes goes to
// the level list, more apps opens the maker's page. It dims the scene below and
// swallows every touch it sees.

#include <functional>

#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "menus/MenuLayer.h"

class ExitPopup : public MenuLayer {
public:
    static engine::ScenePtr createScene();

    bool init() override;
    void onExit() override;
    const char* kindName() const override { return "ExitPopup"; }

    // Registers the swallowing touch listener and the inert back key; runs on the
    // frame after construction so the tap that opened the popup cannot answer it.
    void setTouchRegister();

protected:
    // Every touch is claimed; while a choice is under way it does nothing.
    bool onTouchBegan(engine::Touch& touch) override;
    void onTouchEnded(engine::Touch& touch) override { trackTouch(touch); }
    void onTouchCancelled(engine::Touch& touch) override { trackTouch(touch); }

private:
    void answerNo();
    void answerYes();
    void showMoreApps();
    // After the pulse of the pressed button, on the dim layer, so input waits meanwhile.
    void afterChoice(std::function<void()> then);

    engine::Node* dim_ = nullptr;
    engine::Sprite* board_ = nullptr;
    engine::Sprite* yesButton_ = nullptr;
    engine::Sprite* noButton_ = nullptr;
    engine::Sprite* moreButton_ = nullptr;
    // No or yes has put the ads back; leaving otherwise must do it here.
    bool adsRestored_ = false;
};
