// The menus as a child passes them: waits out the splash, taps play, the first
// character and the first level in the list, each only once its screen is still.

#include <string>

#include "engine/app/Director.h"
#include "engine/nodes/Node.h"
#include "testkit/SceneName.h"
#include "testkit/bots/LevelBots.h"

namespace testkit {

namespace {

// The slow bar takes about 63 s; a host that never gives consent may hold it up
// to a minute more.
constexpr double kSplashTimeout = 150;
constexpr double kSceneChangeTimeout = 5;
constexpr double kListSettleTimeout = 10;
// A child looks before tapping; this also outlasts the list's input lock, which
// ends a moment after its intro scroll stops.
constexpr double kLookSeconds = 0.5;
constexpr const char* kFirstLevelScene = "Dressup";

void waitForStillScene(BotContext& bot, const std::string& name) { bot.waitForSettledScene(name, kSceneChangeTimeout); }

engine::Node* findOrFail(BotContext& bot, const std::string& name) {
    engine::Node* node = bot.game().findByName(name);
    if (!node) bot.fail("found no '" + name + "'");
    return node;
}

bool atFirstLevel() { return runningSceneName() == kFirstLevelScene; }

}  // namespace

void playMenusToFirstLevel(BotContext& bot) {
    bot.step("wait out the splash");
    bot.waitForScene("MainScreen", kSplashTimeout);
    waitForStillScene(bot, "MainScreen");

    bot.step("tap play");
    bot.tapNode(findOrFail(bot, "play"));
    waitForStillScene(bot, "MainLevelScreen");

    bot.step("choose the first character");
    bot.tapNode(findOrFail(bot, "character1"));
    waitForStillScene(bot, "LevelScreen");

    bot.step("wait for the list to stop");
    engine::Node* firstLevel = findOrFail(bot, "level1");
    engine::Node* list = firstLevel->getParent();
    bot.waitUntil([&] { return list && !list->isBusy(); }, kListSettleTimeout);
    bot.waitSeconds(kLookSeconds);

    bot.step("tap the first level");
    bot.tapNode(firstLevel);
    bot.waitUntil(atFirstLevel, kSceneChangeTimeout);
}

}  // namespace testkit
