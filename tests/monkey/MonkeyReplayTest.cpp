// A seed is a whole run: the same seed plays the same events into the same game.

#include <deque>

#include <gtest/gtest.h>

#include "testkit/monkey/Monkey.h"

namespace {

// Short runs of 600 events are compared by their digest, their simulated time and the scenes they
// saw. The other test builds a failure report by hand from ten made-up records and looks for the
// parts needed to repeat the run.
testkit::MonkeyResult play(std::uint32_t seed, std::optional<int> level) {
    testkit::MonkeyOptions options;
    options.seed = seed;
    options.level = level;
    options.events = 600;
    return testkit::runMonkey(options);
}

TEST(MonkeyReplay, theSameSeedReplaysTheSameRunAndAnotherSeedDoesNot) {
    // The empty level starts at the menus, and 2 and 7 start inside a level, so both kinds of
    // start are replayed.
    for (std::optional<int> level : {std::optional<int>{}, std::optional<int>{2}, std::optional<int>{7}}) {
        const auto first = play(42, level);
        const auto again = play(42, level);
        EXPECT_EQ(first.eventDigest, again.eventDigest);
        // Exact equality is meant even for a floating-point time: the same run adds up the same
        // steps in the same order.
        EXPECT_EQ(first.simulatedSeconds, again.simulatedSeconds);
        EXPECT_EQ(first.scenesSeen, again.scenesSeen);
        EXPECT_NE(first.eventDigest, play(43, level).eventDigest);
    }
}

TEST(MonkeyReplay, aFailureNamesTheSeedTheEventTheSceneAndTheLastTenEvents) {
    std::deque<testkit::MonkeyEventRecord> last;
    // The records are numbered 90 to 99, so last.back() is event 99, the one that fails.
    for (int i = 0; i < 10; ++i) last.push_back({90 + i, 10.0 + i, "NailSpa", "tap (1," + std::to_string(i) + ")"});
    const std::string report =
        testkit::describeMonkeyFailure(77, 3, last.back(), "a tool is still held", last);
    EXPECT_NE(report.find("seed 77"), std::string::npos) << report;
    EXPECT_NE(report.find("event 99"), std::string::npos) << report;
    EXPECT_NE(report.find("scene NailSpa"), std::string::npos) << report;
    EXPECT_NE(report.find("a tool is still held"), std::string::npos) << report;
    // The space after the number keeps a search for #90 from matching a longer number such as
    // #900.
    for (int i = 0; i < 10; ++i) EXPECT_NE(report.find("#" + std::to_string(90 + i) + " "), std::string::npos);
    // Events count from 0, so reaching event 99 again takes a run of 100.
    EXPECT_NE(report.find("--monkey 77 --events 100 --level 3"), std::string::npos) << report;
}

}  // namespace
