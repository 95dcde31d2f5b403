// The window's clock: 60 steps each second however the loop is woken, and a slow
// frame costs lost time rather than an endless catch-up.

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/desktop/FixedStepClock.h"

namespace {

constexpr std::uint64_t kNanoseconds = 1'000'000'000;
// A little over one 60th of a second, so the step is surely due.
constexpr std::uint64_t kOneStep = 17'000'000;

TEST(FixedStepClock, AnHourOfUnevenPollsGivesExactlySixtyStepsASecond) {
    shell::FixedStepClock clock(kNanoseconds, 60, 5);
    const std::uint64_t start = 123'456'789;
    clock.restart(start);
    std::uint64_t steps = 0;
    // Polls every 7, 13 or 19 ms: never in step with the 16.67 ms tick.
    const std::uint64_t gaps[] = {7'000'000, 13'000'000, 19'000'000};
    std::uint64_t now = start;
    for (int i = 0; now < start + 3600 * kNanoseconds; ++i) {
        now += gaps[i % 3];
        steps += static_cast<std::uint64_t>(clock.stepsDue(std::min(now, start + 3600 * kNanoseconds)));
    }
    EXPECT_EQ(steps, 3600u * 60u);
    EXPECT_EQ(clock.droppedSteps(), 0u);
}

TEST(FixedStepClock, AStallRunsAtMostTheCatchUpStepsAndDropsTheRest) {
    shell::FixedStepClock clock(kNanoseconds, 60, 5);
    clock.restart(0);
    EXPECT_EQ(clock.stepsDue(kNanoseconds), 5);  // 60 steps were due
    EXPECT_EQ(clock.droppedSteps(), 55u);
    // Afterwards the pace is normal again: no debt carried over.
    EXPECT_EQ(clock.stepsDue(kNanoseconds + kOneStep), 1);
}

TEST(FixedStepClock, TheNextStepFallsDueOnItsExactCounterValue) {
    shell::FixedStepClock clock(1000, 60, 5);  // a millisecond counter: 16.67 counts a step
    clock.restart(0);
    EXPECT_EQ(clock.nextStepAt(), 17u);
    EXPECT_EQ(clock.stepsDue(16), 0);
    EXPECT_EQ(clock.stepsDue(17), 1);
    EXPECT_EQ(clock.nextStepAt(), 34u);
    EXPECT_EQ(clock.stepsDue(50), 2);  // 3 steps due at 50 ms
}

TEST(FixedStepClock, RestartingForgetsTheTimeSpentAway) {
    shell::FixedStepClock clock(kNanoseconds, 60, 5);
    clock.restart(0);
    EXPECT_EQ(clock.stepsDue(kOneStep), 1);
    clock.restart(500 * kNanoseconds);
    EXPECT_EQ(clock.stepsDue(500 * kNanoseconds), 0);
    EXPECT_EQ(clock.stepsDue(500 * kNanoseconds + kOneStep), 1);
    EXPECT_EQ(clock.droppedSteps(), 0u);
    // A counter that runs backwards gives no steps rather than billions.
    EXPECT_EQ(clock.stepsDue(0), 0);
}

}  // namespace
