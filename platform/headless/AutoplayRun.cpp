#include "platform/headless/AutoplayRun.h"

#include <cstdio>
#include <ostream>

#include "testkit/Harness.h"

namespace shell {
namespace {

constexpr int kLevelCount = 10;

std::string oneDecimal(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", seconds);
    return text;
}

}  // namespace

int runAutoplay(Autoplay& bots, testkit::Harness& game, std::optional<int> levelLimit, std::ostream& out) {
    const int wanted = levelLimit.value_or(kLevelCount);
    int finished = 0;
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
                out << "autoplay: level " << run.level << " finished after " << oneDecimal(run.seconds) << " s"
                    << std::endl;
                break;
            case LevelRun::Outcome::NoBot:
                out << "autoplay: no bot for " << run.message << std::endl;
                return 1;
            case LevelRun::Outcome::Failed:
                out << "autoplay: " << run.message << std::endl;
                return 1;
        }
    }
    out << "autoplay: " << finished << " levels finished" << std::endl;
    return 0;
}

}  // namespace shell
