/*
 * Maps a level number to its bot and runs that bot on a game already in the right scene.
 * playLevelBot turns the bot's exception into a plain result, so callers can read a failure
 * without catching it.
 */
#include "testkit/bots/LevelBots.h"

#include "testkit/bots/BabySleepingBot.h"
#include "testkit/bots/BathBot.h"
#include "testkit/bots/DoctorBot.h"
#include "testkit/bots/DressupBot.h"
#include "testkit/bots/NailSpaBot.h"
#include "testkit/bots/RoomCleaningBot.h"
#include "testkit/bots/ScooterBot.h"
#include "testkit/bots/ShoppingBot.h"
#include "testkit/bots/SpaSalonBot.h"
#include "testkit/bots/ToyPlayBot.h"

namespace testkit {

// One line per level whose bot exists.
std::optional<LevelBot> levelBot(int level) {
    switch (level) {
        case 1: return playDressup;
        case 2: return playSpaAndSalon;
        case 3: return playNailSpaLevel;
        case 4: return playShopping;
        case 5: return playBath;
        case 6: return playRoomCleaning;
        case 7: return playDoctor;
        case 8: return playBabySleeping;
        case 9: return playToys;
        case 10: return playScooter;
        default:
            return std::nullopt;
    }
}

LevelBotRun playLevelBot(Harness& game, int level) {
    LevelBotRun run;
    const std::optional<LevelBot> bot = levelBot(level);
    // The untouched result has hadBot false and 0 seconds, so finished() is false.
    if (!bot) return run;
    run.hadBot = true;
    BotContext context(game);
    const double start = game.seconds();
    // Only BotFailure is caught; other exceptions pass on to the caller.
    try {
        (*bot)(context);
    } catch (const BotFailure& failure) {
        run.failure = failure.message;
    }
    // Measured after the catch, so a failed run also reports how long it played.
    run.seconds = game.seconds() - start;
    return run;
}

}  // namespace testkit
