#include "testkit/bots/LevelBots.h"

namespace testkit {

// One line per level whose bot exists.
std::optional<LevelBot> levelBot(int level) {
    switch (level) {
        default:
            return std::nullopt;
    }
}

void playMenusToFirstLevel(BotContext& bot) {
    bot.step("pass the menus");
    bot.fail("has no menu bot yet");
}

}  // namespace testkit
