#include "engine/actions/Action.h"

#include <algorithm>

namespace engine {

namespace {
// Fixed steps of 1/60 s do not add up to whole seconds exactly in binary.
constexpr double kTimeEpsilon = 1e-9;
}  // namespace

void Action::startWithTarget(Node* target) {
    target_ = target;
    elapsed_ = 0;
    firstStep_ = true;
    state_ = State::Running;
    onStart();
}

void Action::advanceTo(double time) {
    if (duration_ <= 0) {
        update(1.0);
        return;
    }
    update(time / duration_);
}

void Action::finishAt(double time) { advanceTo(time); }

void Action::step(double dt) {
    if (state_ != State::Running) return;
    if (firstStep_) {
        firstStep_ = false;
    } else {
        elapsed_ += dt;
    }
    bool reachedEnd = elapsed_ + kTimeEpsilon >= duration_;
    double time = reachedEnd ? duration_ : elapsed_;
    advanceTo(time);
    if (reachedEnd && state_ == State::Running) state_ = State::Done;
}

}  // namespace engine
