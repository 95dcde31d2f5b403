#pragma once
// Turns a wall-clock counter into whole fixed steps for the game's clock. Steps are
// counted from one origin in integers, so 60 steps a second stay 60 for hours with
// no drift; after a slow frame at most a few steps catch up and the rest of the
// lost time is dropped, so a slow machine slows the game rather than freezing it.

#include <cstdint>

namespace shell {

class FixedStepClock {
public:
    FixedStepClock(std::uint64_t countsPerSecond, int stepsPerSecond, int maxStepsPerFrame);

    // Starts counting from now (also after the game was in the background).
    void restart(std::uint64_t now);
    // Steps that fell due since the last call, at most maxStepsPerFrame.
    int stepsDue(std::uint64_t now);
    // The counter value at which the next step falls due.
    std::uint64_t nextStepAt() const;
    std::uint64_t droppedSteps() const { return dropped_; }

private:
    std::uint64_t stepsSinceOrigin(std::uint64_t now) const;

    std::uint64_t countsPerSecond_;
    std::uint64_t stepsPerSecond_;
    std::uint64_t maxStepsPerFrame_;
    std::uint64_t origin_ = 0;
    std::uint64_t stepsTaken_ = 0;
    std::uint64_t dropped_ = 0;
};

}  // namespace shell
