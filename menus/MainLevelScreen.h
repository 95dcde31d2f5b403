#pragma once
// The character choice: five wobbling characters; the one tapped becomes
// WhichCharacter and leads to the level list.

#include <array>

#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "menus/LevelSelectionFrame.h"

class MainLevelScreen : public LevelSelectionFrame {
public:
    static engine::ScenePtr createScene();
    static constexpr int kCharacterCount = 5;

    bool init() override;
    const char* kindName() const override { return "MainLevelScreen"; }

protected:
    // Not claimed while the background is busy; otherwise home, then the characters in order.
    bool onTouchBegan(engine::Touch& touch) override;

private:
    void chooseCharacter(int number);

    std::array<engine::Sprite*, kCharacterCount> characters_{};
};
