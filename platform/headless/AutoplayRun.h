#pragma once
// Autoplay's report: asks the bots for one level after another and prints one line
// per finished level, then the total; the exit status says whether all went through.

#include <iosfwd>
#include <optional>

#include "platform/headless/Autoplay.h"

namespace shell {

// Stops after levelLimit levels, or after the game's last level when none is given,
// or at the first scene without a bot when none is given, or when the game's time
// limit (Harness::stopAt) is reached. Returns the process exit status: 1 when a bot
// failed or a scene without a bot came before levelLimit levels, else 0.
int runAutoplay(Autoplay& bots, testkit::Harness& game, std::optional<int> levelLimit, std::ostream& out);

}  // namespace shell
