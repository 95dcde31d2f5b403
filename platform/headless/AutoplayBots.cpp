#include <memory>
#include <optional>
#include <string>

#include "core/Globals.h"
#include "core/LevelRouter.h"
#include "core/LevelTable.h"
#include "platform/headless/Autoplay.h"
#include "testkit/Harness.h"
#include "testkit/SceneName.h"
#include "testkit/bots/BotContext.h"
#include "testkit/bots/LevelBots.h"

namespace shell {
namespace {

// From the loading screen to the next level's first scene takes a few seconds; a
// minute means the game is stuck.
constexpr double kNextLevelTimeout = 60.0;

bool atFirstSceneOf(int level) {
    const std::optional<LevelEntry> entry = levelEntry(level);
    if (!entry || level == 0) return false;
    return testkit::isRunning(entry->sceneName);
}

// The level the running game is on, as the router numbers them.
int currentLevel() { return routedLevel(WhichLevel); }

// The test kit's bots as autoplay: the menus once (unless the run started at a
// level), then each level's bot from its first scene to the loading screen after it.
class TestkitLevelBots final : public Autoplay {
public:
    LevelRun playLevel(testkit::Harness& game) override {
        testkit::BotContext bot(game);
        LevelRun run;
        try {
            reachLevelStart(bot);
            run.level = currentLevel();
        } catch (const testkit::BotFailure& failure) {
            run.outcome = LevelRun::Outcome::Failed;
            run.message = failure.message;
            return run;
        }
        const testkit::LevelBotRun played = testkit::playLevelBot(game, run.level);
        if (!played.hadBot) {
            run.outcome = LevelRun::Outcome::NoBot;
            run.message = testkit::runningSceneName();
        } else if (!played.finished()) {
            run.outcome = LevelRun::Outcome::Failed;
            run.message = played.failure;
        } else {
            run.outcome = LevelRun::Outcome::Finished;
            run.seconds = played.seconds;
        }
        return run;
    }

private:
    void reachLevelStart(testkit::BotContext& bot) {
        if (atFirstSceneOf(currentLevel())) return;
        if (testkit::isRunning("Loading_Screen")) {
            bot.step("wait for the next level");
            bot.waitUntil([] { return atFirstSceneOf(currentLevel()); }, kNextLevelTimeout);
            return;
        }
        testkit::playMenusToFirstLevel(bot);
    }
};

}  // namespace

std::unique_ptr<Autoplay> makeLevelBots() { return std::make_unique<TestkitLevelBots>(); }

}  // namespace shell
