#include "platform/headless/AutoplayRun.h"

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "testkit/Harness.h"

namespace shell {
namespace {

constexpr int kLevelCount = 10;

std::string oneDecimal(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", seconds);
    return text;
}

// " (levels 1, 2)", or nothing when none was played.
std::string levelsPlayed(const std::vector<int>& levels) {
    if (levels.empty()) return "";
    std::string text = levels.size() == 1 ? " (level " : " (levels ";
    for (std::size_t i = 0; i < levels.size(); ++i) text += (i ? ", " : "") + std::to_string(levels[i]);
    return text + ")";
}

}  // namespace

int runAutoplay(Autoplay& bots, testkit::Harness& game, std::optional<int> levelLimit, std::ostream& out) {
    const int wanted = levelLimit.value_or(kLevelCount);
    int finished = 0;
    std::vector<int> played;
    while (finished < wanted) {
        LevelRun run;
        try {
            run = bots.playLevel(game);
        } catch (const testkit::TimeLimitReached& stop) {
            // The run was asked to end here: not a failure of the level being played.
            out << "autoplay: stopped by the time limit at " << oneDecimal(stop.seconds) << " s" << std::endl;
            break;
        }
        switch (run.outcome) {
            case LevelRun::Outcome::Finished:
                ++finished;
                played.push_back(run.level);
                out << "autoplay: level " << run.level << " finished after " << oneDecimal(run.seconds) << " s"
                    << std::endl;
                break;
            case LevelRun::Outcome::NoBot:
                // Without a count asked for, playing every level that has a bot is the whole job;
                // a count the bots cannot reach is a failure.
                if (levelLimit) {
                    out << "autoplay: level " << run.level << ": no bot for " << run.message << " after " << finished
                        << " of " << wanted << " levels" << std::endl;
                    return 1;
                }
                out << "autoplay: " << finished << " levels finished" << levelsPlayed(played)
                    << "; stopped at level " << run.level << ", " << run.message << ", which has no bot yet"
                    << std::endl;
                return 0;
            case LevelRun::Outcome::Failed:
                out << "autoplay: " << run.message << std::endl;
                return 1;
        }
    }
    out << "autoplay: " << finished << " levels finished" << std::endl;
    return 0;
}

}  // namespace shell
