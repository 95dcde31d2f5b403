// Random play over every level and over the menus: a fixed seed set, one CTest case
// per start, so the sanitizer build runs them side by side.

#include <string>

#include <gtest/gtest.h>

#include "testkit/monkey/Monkey.h"

namespace {

constexpr int kEventsPerStart = 20000;

struct Start {
    const char* name;
    std::optional<int> level;
    std::uint32_t seed;
};

class MonkeyPlay : public ::testing::TestWithParam<Start> {};

TEST_P(MonkeyPlay, breaksNoRuleInTwentyThousandEvents) {
    testkit::MonkeyOptions options;
    options.seed = GetParam().seed;
    options.level = GetParam().level;
    options.events = kEventsPerStart;
    const testkit::MonkeyResult result = testkit::runMonkey(options);
    EXPECT_TRUE(result.passed) << result.failure;
    EXPECT_EQ(result.eventsRun, kEventsPerStart);
    EXPECT_GT(result.simulatedSeconds, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryStart, MonkeyPlay,
                         ::testing::Values(Start{"Menus", std::nullopt, 11}, Start{"LevelList", 0, 12},
                                           Start{"Level1", 1, 101}, Start{"Level2", 2, 102},
                                           Start{"Level3", 3, 103}, Start{"Level4", 4, 104},
                                           Start{"Level5", 5, 105}, Start{"Level6", 6, 106},
                                           Start{"Level7", 7, 107}, Start{"Level8", 8, 108},
                                           Start{"Level9", 9, 109}, Start{"Level10", 10, 110}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
