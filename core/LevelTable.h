#pragma once
// The shape of the level table and the scenes the router and the settings panel
// lead to. Core names no scene class: game/ registers them all once, before the
// application starts (see game/GameWiring.h).

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"

class ActivityPanel;

using SceneFactory = engine::ScenePtr (*)();

struct LevelEntry {
    int level;
    const char* sceneName;
    SceneFactory createScene;
};

// Everything core starts or opens without knowing its class.
struct GameScenes {
    // Levels 0 (the level list) to 10, each with its first scene.
    std::vector<LevelEntry> levels;
    // The splash run at start-up.
    SceneFactory firstScreen = nullptr;
    // The level list, where the router falls back to.
    SceneFactory levelScreen = nullptr;
    // The loading screen before the next level.
    SceneFactory loadingScreen = nullptr;
    // The popup that asks before leaving a level.
    std::function<engine::NodePtr()> exitPopup;
    // The settings panel every activity carries.
    std::function<std::shared_ptr<ActivityPanel>()> activityPanel;
};

// Replaces what was registered before.
void registerGameScenes(GameScenes scenes);
bool gameScenesRegistered();

// The first scene of a level 0 to 10 (0 is the level list); empty for any other number.
std::optional<LevelEntry> levelEntry(int level);

// Each returns null (and logs once) while nothing is registered.
engine::ScenePtr createFirstScreen();
engine::ScenePtr createLevelScreen();
engine::ScenePtr createLoadingScreen();
engine::NodePtr createExitPopup();
std::shared_ptr<ActivityPanel> createActivityPanel();
