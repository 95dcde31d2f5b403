#pragma once
// Which scene class starts where: the splash, the level list and each level's first
// scene. Scenes not built yet are stand-ins; each scene replaces its own entry.

#include <optional>

#include "engine/nodes/Scene.h"

using SceneFactory = engine::ScenePtr (*)();

struct LevelEntry {
    int level;
    const char* sceneName;
    SceneFactory createScene;
};

// The first scene of a level 0 to 10 (0 is the level list); empty for any other number.
std::optional<LevelEntry> levelEntry(int level);

// First_Screen: the splash run at start-up.
engine::ScenePtr createFirstScreen();
// LevelScreen: the level list, where the router falls back to.
engine::ScenePtr createLevelScreen();
