#include "testkit/bots/LevelBots.h"

#include "testkit/bots/DressupBot.h"
#include "testkit/bots/SpaSalonBot.h"

namespace testkit {

// One line per level whose bot exists.
std::optional<LevelBot> levelBot(int level) {
    switch (level) {
        case 1: return playDressup;
        case 2: return playSpaAndSalon;
        default:
            return std::nullopt;
    }
}

}  // namespace testkit
