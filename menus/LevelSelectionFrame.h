#pragma once
// What the character choice and the level list share: their background, the home
// button in the top-left corner, and the way back through it.

#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"

class MenuLayer;

struct LevelSelectionFrame {
    engine::Sprite* background = nullptr;  // the busy node
    engine::Sprite* homeButton = nullptr;
};

LevelSelectionFrame buildLevelSelectionFrame(engine::Node* layer);

// Tap sound, the button's bounce, input locked 2 s, then a 1 s fade to destination.
void leaveThroughHomeButton(MenuLayer& layer, engine::Sprite* homeButton, engine::ScenePtr destination);
