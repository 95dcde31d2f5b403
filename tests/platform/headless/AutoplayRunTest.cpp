// Autoplay's lines are read by people and by scripts: their exact form, when it
// stops and its exit status are the contract.

#include <gtest/gtest.h>

#include <deque>
#include <sstream>

#include "platform/headless/AutoplayRun.h"
#include "testkit/Harness.h"

namespace {

using shell::LevelRun;

// Runs shell::runAutoplay with bots that hand out prepared results, and checks the exit status,
// the exact text printed and how many levels were asked for. The helper autoplay() builds the
// harness and the bots, runs them and packs those three into an Outcome. An empty script does not
// end a run: playLevel then ticks the harness for ever. A test that lets the run go past its
// script therefore has to give a stop time.
class ScriptedBots final : public shell::Autoplay {
public:
    explicit ScriptedBots(std::deque<LevelRun> runs) : runs_(std::move(runs)) {}
    LevelRun playLevel(testkit::Harness& game) override {
        // Counted before the level is played, so a level cut short by the time limit is included.
        ++asked;
        // Past the script: a level that never ends, as a stuck bot without a timeout would be.
        if (runs_.empty())
            for (;;) game.tick();
        LevelRun next = runs_.front();
        runs_.pop_front();
        return next;
    }
    int asked = 0;

private:
    std::deque<LevelRun> runs_;
};

// The text is left empty because a finished level prints none. A NoBot result carries the scene's
// name there, and a Failed one the whole message.
LevelRun finished(int level, double seconds) { return {LevelRun::Outcome::Finished, level, seconds, ""}; }

// Not the same as LevelRun::Outcome, which says how one level ended; this is the result of a whole
// run.
struct Outcome {
    int status;
    std::string printed;
    int asked;
};

// An empty limit means no number of levels was asked for, and an empty stopAt leaves the run
// without a time limit.
Outcome autoplay(std::deque<LevelRun> runs, std::optional<int> limit,
                 std::optional<double> stopAt = std::nullopt) {
    testkit::Harness game;  // no application: the bots here never look at it
    game.stopAt(stopAt);
    ScriptedBots bots(std::move(runs));
    std::ostringstream out;
    const int status = shell::runAutoplay(bots, game, limit, out);
    return {status, out.str(), bots.asked};
}

TEST(AutoplayRun, PrintsOneLinePerLevelWithOneDecimalThenTheTotal) {
    // Chosen for the rounding: 41.24 goes down to 41.2, and 7.96 goes up to 8.0 with its zero
    // kept.
    const Outcome outcome = autoplay({finished(1, 41.24), finished(2, 7.96)}, 2);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.printed,
              "autoplay: level 1 finished after 41.2 s\n"
              "autoplay: level 2 finished after 8.0 s\n"
              "autoplay: 2 levels finished\n");
}

TEST(AutoplayRun, StopsAfterTheLevelsAskedForWithoutAskingForMore) {
    // The script holds a second level on purpose, so asked staying at 1 shows that the run stops
    // by its limit and not for want of levels.
    const Outcome outcome = autoplay({finished(3, 1), finished(4, 1)}, 1);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.asked, 1);
    EXPECT_EQ(outcome.printed, "autoplay: level 3 finished after 1.0 s\nautoplay: 1 levels finished\n");
}

TEST(AutoplayRun, WithoutALimitPlaysAllTenLevels) {
    std::deque<LevelRun> runs;
    // Exactly ten results and no stop time: a run that asked for an eleventh level would never
    // return.
    for (int level = 1; level <= 10; ++level) runs.push_back(finished(level, level));
    const Outcome outcome = autoplay(runs, std::nullopt);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.asked, 10);
    EXPECT_NE(outcome.printed.find("autoplay: 10 levels finished\n"), std::string::npos);
}

TEST(AutoplayRun, WithoutALimitTheFirstSceneWithoutABotEndsTheRunWell) {
    const Outcome outcome = autoplay(
        {finished(1, 2), finished(2, 3), {LevelRun::Outcome::NoBot, 3, 0, "NailSpa (stand-in)"}}, std::nullopt);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.asked, 3);
    EXPECT_EQ(outcome.printed,
              "autoplay: level 1 finished after 2.0 s\n"
              "autoplay: level 2 finished after 3.0 s\n"
              "autoplay: 2 levels finished (levels 1, 2); stopped at level 3, NailSpa (stand-in), which has no bot "
              "yet\n");
}

TEST(AutoplayRun, AMissingBotBeforeTheLevelsAskedForOrAFailingBotEndsTheRunWithStatusOne) {
    // The same missing bot that ends an unlimited run with status 0 is a failure here, because
    // only 1 of the 3 levels asked for was played.
    const Outcome noBot = autoplay({finished(1, 2), {LevelRun::Outcome::NoBot, 2, 0, "FaceSpa"}}, 3);
    EXPECT_EQ(noBot.status, 1);
    EXPECT_EQ(noBot.printed,
              "autoplay: level 1 finished after 2.0 s\n"
              "autoplay: level 2: no bot for FaceSpa after 1 of 3 levels\n");

    const Outcome failed =
        autoplay({{LevelRun::Outcome::Failed, 1, 0, "Dressup: step 'wear a hat' made no progress after 30.0 s"}},
                 std::nullopt);
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.printed, "autoplay: Dressup: step 'wear a hat' made no progress after 30.0 s\n");
}

TEST(AutoplayRun, TheTimeLimitEndsALevelMidWayAndTheRunStillSucceeds) {
    // The 0.5 s is only a reported figure and does not advance the harness. The second request
    // finds the script empty and ticks until 2.0 s; that level counts as asked for, but not as
    // finished.
    const Outcome outcome = autoplay({finished(1, 0.5)}, std::nullopt, 2.0);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.asked, 2);
    EXPECT_EQ(outcome.printed,
              "autoplay: level 1 finished after 0.5 s\n"
              "autoplay: stopped by the time limit at 2.0 s\n"
              "autoplay: 1 levels finished\n");
}

}  // namespace
