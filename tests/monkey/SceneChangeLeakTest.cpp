// Fifty-five scene changes through the router: what the engine holds after the
// last round of levels is no more than after the first, so no scene leaves
// nodes, actions, timers or listeners behind.

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "core/Globals.h"
#include "core/LevelRouter.h"
#include "testkit/Harness.h"
#include "testkit/monkey/Monkey.h"
#include "testkit/monkey/MonkeyChecks.h"

namespace {

constexpr int kRounds = 5;
constexpr int kLevels = 11;  // the level list and levels 1 to 10

TEST(SceneChanges, leaveNothingBehindOverFiftyChanges) {
    resetGlobalsForNewRun();
    {
        testkit::Harness game(testkit::wholeGameBoot(1));
        std::vector<std::vector<testkit::EngineHoldings>> rounds(kRounds);
        for (int round = 0; round < kRounds; ++round) {
            for (int level = 0; level < kLevels; ++level) {
                if (level > 0) WhichLevel = level;
                RedirectView(level);
                game.advance(1.0);
                rounds[round].push_back(testkit::countEngineHoldings());
            }
        }
        for (int level = 0; level < kLevels; ++level) {
            const auto& first = rounds[1][level];  // the first round also loads what stays for the run
            const auto& last = rounds[kRounds - 1][level];
            SCOPED_TRACE("level " + std::to_string(level));
            EXPECT_LE(last.liveNodes, first.liveNodes);
            EXPECT_LE(last.orphanNodes(), first.orphanNodes());
            EXPECT_LE(last.actionNodes, first.actionNodes);
            EXPECT_LE(last.timerNodes, first.timerNodes);
            EXPECT_LE(last.listeners, first.listeners);
            EXPECT_EQ(last.listenersOutsideScene, 0u);
        }
    }
    resetGlobalsForNewRun();
}

}  // namespace
