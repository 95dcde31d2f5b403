#pragma once
// Level 9: toy play. Five toys are tapped from a panel that slides away while the
// character plays; each toy unlocks the next. The fifth is a space ride whose balloon
// button brings the character home, and the first ride home ends the level.

#include <vector>

#include "activities/beauty/PlayingToyLayout.h"
#include "core/activity/ActivityLayer.h"
#include "engine/actions/Action.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"

class PlayingToy : public ActivityLayer {
public:
    static engine::ScenePtr createScene();

    PlayingToy();
    bool init() override;
    const char* kindName() const override { return "PlayingToy"; }

    // The five toys' animations.
    void FirstAction();
    void SecondAction();
    void ThirdAction();
    void ForthAction();
    void FifthAction();
    // The stage at rest again (the sky, the vehicle's picture and the lights stay).
    void ResetAll();
    // The panel comes back after toy n + 1 and the next toy lights up; n = 4 ends the level.
    void ToolsEntry(int n);

    // Read-back for tests and bots.
    engine::Sprite* thumbnail(int toy) const { return tools().thumbnail(toy); }
    engine::Sprite* background() const { return background_; }
    engine::Layer* skyLayer() const { return skyLayer_; }
    engine::Layer* panelLayer() const { return panelLayer_; }
    engine::Sprite* character() const { return character_; }
    engine::Sprite* blink() const { return blink_; }
    engine::Sprite* jumpingPad() const { return jumpingPad_; }
    engine::Sprite* tiltingToy() const { return tiltingToy_; }
    engine::Sprite* ringBack() const { return ringBack_; }
    engine::Sprite* ringFront() const { return ringFront_; }
    engine::Sprite* ball() const { return ball_; }
    engine::Sprite* vehicle() const { return vehicle_; }
    engine::Sprite* balloon() const { return balloon_; }
    engine::Sprite* balloonButton() const { return balloonButton_; }
    // The light of the latest ride; null before the first.
    engine::Sprite* light() const { return light_; }
    bool finished() const { return finished_; }
    // Where the panel layer rests: HeightAdjust / 2 below the scene layer's origin.
    static engine::Vec2 panelRest();

protected:
    bool touchBegan(engine::Vec2 point) override;
    void onToolTapped(int index) override;

private:
    void addSky();
    void addPanel();
    void addCharacter();
    void addToys();

    // The character's sequence, then the reset and the hand-over after toy.
    void playThenHandOver(toy_layout::Toy toy, std::vector<engine::ActionPtr> steps);
    void runBackAndForth(toy_layout::Toy toy, const toy_layout::BackAndForth& runs);
    void tilt(float degrees);
    // The space ride's call-backs, in the order the character's sequence reaches them.
    void board(engine::Sprite* light);
    void flyUp();
    void land();
    void driftBack();
    void offerBalloon();
    // The balloon button was tapped: the balloon takes the character home.
    void descend();
    void endLevelOnce();

    engine::Layer* skyLayer_ = nullptr;
    engine::Layer* panelLayer_ = nullptr;
    engine::Sprite* background_ = nullptr;
    engine::Sprite* character_ = nullptr;
    engine::Sprite* blink_ = nullptr;
    engine::Sprite* jumpingPad_ = nullptr;
    engine::Sprite* tiltingToy_ = nullptr;
    engine::Sprite* ringBack_ = nullptr;
    engine::Sprite* ringFront_ = nullptr;
    engine::Sprite* ball_ = nullptr;
    engine::Sprite* vehicle_ = nullptr;
    engine::Sprite* balloon_ = nullptr;
    engine::Sprite* balloonButton_ = nullptr;
    engine::Sprite* light_ = nullptr;
    bool finished_ = false;
};
