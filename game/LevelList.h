#pragma once
// Which scene class starts each level. A new level replaces its stand-in here with
// its own first scene's createScene.

#include <vector>

#include "core/LevelTable.h"

std::vector<LevelEntry> gameLevels();
