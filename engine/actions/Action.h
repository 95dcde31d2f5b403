#pragma once
// Something a node does over time. Actions are driven by the time since they
// started; "to" actions land exactly on their target at the end.

#include <cstdint>
#include <limits>
#include <memory>

#include "engine/nodes/Node.h"

namespace engine {

class Action {
public:
    static constexpr double kForever = std::numeric_limits<double>::infinity();

    explicit Action(double duration) : duration_(duration < 0 ? 0 : duration) {}
    virtual ~Action() = default;
    Action(const Action&) = delete;
    Action& operator=(const Action&) = delete;

    double getDuration() const { return duration_; }
    Node* getTarget() const { return target_; }

    // Begins (or restarts) on a target; captures start values.
    void startWithTarget(Node* target);
    // Moves to progress t (0 = start, 1 = end; eased callers may pass values just
    // outside that range, which extrapolate).
    virtual void update(double t) = 0;
    // Moves to a time in seconds since the start.
    virtual void advanceTo(double time);

    // One tick of the stepper. The first step after the start adds no time.
    void step(double dt);
    bool isFinished() const { return state_ != State::Running; }
    bool isDone() const { return state_ == State::Done; }
    void markStopped() { state_ = State::Stopped; }

    // The first tick that may step this action (set by the stepper).
    std::uint64_t firstTick = 0;

protected:
    virtual void onStart() {}
    // Ends exactly on the target values.
    void finishAt(double time);

    Node* target_ = nullptr;

private:
    enum class State { Running, Done, Stopped };
    double duration_;
    double elapsed_ = 0;
    bool firstStep_ = true;
    State state_ = State::Running;
};

}  // namespace engine
