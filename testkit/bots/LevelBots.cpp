#include "testkit/bots/LevelBots.h"

namespace testkit {

// One line per level whose bot exists.
std::optional<LevelBot> levelBot(int level) {
    switch (level) {
        default:
            return std::nullopt;
    }
}

}  // namespace testkit
