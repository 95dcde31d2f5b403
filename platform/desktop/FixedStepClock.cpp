/*
 * Tells how many fixed game steps are due from a free-running counter. The total is worked out
 * afresh from the origin each time, so rounding does not build up.
 */
#include "platform/desktop/FixedStepClock.h"

#include <algorithm>

namespace shell {

// Values below 1 are raised to 1, which keeps both later divisions from dividing by zero.
FixedStepClock::FixedStepClock(std::uint64_t countsPerSecond, int stepsPerSecond, int maxStepsPerFrame)
    : countsPerSecond_(std::max<std::uint64_t>(1, countsPerSecond)),
      stepsPerSecond_(static_cast<std::uint64_t>(std::max(1, stepsPerSecond))),
      maxStepsPerFrame_(static_cast<std::uint64_t>(std::max(1, maxStepsPerFrame))) {}

void FixedStepClock::restart(std::uint64_t now) {
    origin_ = now;
    stepsTaken_ = 0;
}

std::uint64_t FixedStepClock::stepsSinceOrigin(std::uint64_t now) const {
    if (now <= origin_) return 0;
    // 128 bits: a nanosecond counter times 60 would overflow 64 bits after a few years.
    const unsigned __int128 elapsed = now - origin_;
    return static_cast<std::uint64_t>(elapsed * stepsPerSecond_ / countsPerSecond_);
}

int FixedStepClock::stepsDue(std::uint64_t now) {
    const std::uint64_t total = stepsSinceOrigin(now);
    if (total <= stepsTaken_) return 0;
    const std::uint64_t due = total - stepsTaken_;
    // Set to the full total even when the cap applies: with 12 due and a cap of 5, 5 run, 7 count
    // as dropped and none come back later.
    stepsTaken_ = total;
    if (due <= maxStepsPerFrame_) return static_cast<int>(due);
    dropped_ += due - maxStepsPerFrame_;
    return static_cast<int>(maxStepsPerFrame_);
}

std::uint64_t FixedStepClock::nextStepAt() const {
    // The first counter value whose floor reaches one more step.
    const unsigned __int128 next = stepsTaken_ + 1;
    // Rounds up. At 1000 counts and 60 steps a second, the first step falls at 1059 / 60 = 17;
    // count 16 would still give 0 steps.
    return origin_ + static_cast<std::uint64_t>((next * countsPerSecond_ + stepsPerSecond_ - 1) / stepsPerSecond_);
}

}  // namespace shell
