#pragma once
// The bots that play the game as a child would, level by level, through the
// real input path. Used by scenario tests and by the binary's --autoplay.

#include <functional>
#include <optional>
#include <string>

#include "testkit/bots/BotContext.h"

namespace testkit {

// Plays a level from its first scene until the loading screen that follows it runs.
using LevelBot = std::function<void(BotContext&)>;

// The bot for a level (1..10), if one exists yet.
std::optional<LevelBot> levelBot(int level);

// What a level bot did when asked to play from the running scene.
struct LevelBotRun {
    bool hadBot = false;
    // Empty when the bot got through; else its failure (scene, step and time).
    std::string failure;
    // Simulated seconds the bot played.
    double seconds = 0;
    bool finished() const { return hadBot && failure.empty(); }
};

// Plays the level's bot from the running scene, catching its failure.
LevelBotRun playLevelBot(Harness& game, int level);

// From the splash to the first level, the way a child passes the menus (play, a
// character, the first level in the list).
void playMenusToFirstLevel(BotContext& bot);

}  // namespace testkit
