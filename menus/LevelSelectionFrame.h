#pragma once
// What the character choice and the level list share: their background (the busy
// node), the home button in the top-left corner, and the way back through it.

#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "menus/MenuLayer.h"

class LevelSelectionFrame : public MenuLayer {
protected:
    // Names the layer, puts the top banner up in place of the box ad, listens
    // without swallowing, and lays the background and the home button.
    bool initFrame(const char* name);
    // Tap sound, the button's bounce, input locked 2 s, then a 1 s fade to destination.
    void leaveThroughHome(engine::ScenePtr destination);

    engine::Sprite* background_ = nullptr;
    engine::Sprite* homeButton_ = nullptr;
};
