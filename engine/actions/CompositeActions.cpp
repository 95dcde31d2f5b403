// Sequences, spawns and repeats: actions made of actions, driven by time so that
// instant steps run in the tick they are reached and endless repeats never overflow.
#include <algorithm>
#include <cmath>

#include "engine/actions/ActionMemory.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/Node.h"

namespace engine::actions {

namespace {

// A call-back may stop every action of the node it runs on (or remove it); the
// composite must then stop at once instead of running its remaining steps.
class StopWatch {
public:
    // Remembers the generation at construction; a later bump makes stopped() true. The target is
    // read again after call-backs, so it must outlive them; during a tick the stepper's node list
    // holds it.
    explicit StopWatch(Node* target) : target_(target), generation_(target->actionGeneration()) {}
    bool stopped() const { return target_->actionGeneration() != generation_; }

private:
    Node* target_;
    std::uint64_t generation_;
};

double totalDuration(const std::vector<ActionPtr>& steps) {
    double total = 0;
    for (const auto& step : steps) total += step->getDuration();
    return total;
}

double longestDuration(const std::vector<ActionPtr>& parts) {
    double longest = 0;
    for (const auto& part : parts) longest = std::max(longest, part->getDuration());
    return longest;
}

// Runs its steps one after another, each at a fixed offset from the start. For delay(1), callFunc,
// delay(2) the offsets are 0, 1, 1 and the total is 3.
class SequenceAction : public Action {
public:
    explicit SequenceAction(std::vector<ActionPtr> steps) : Action(totalDuration(steps)) {
        double start = 0;
        steps_.reserve(steps.size());
        for (auto& step : steps) {
            // Read before the move below, which leaves step null.
            double duration = step->getDuration();
            steps_.push_back({std::move(step), start});
            start += duration;
        }
    }
    void onStart() override {
        current_ = 0;
        currentStarted_ = false;
    }
    void update(double t) override { advanceTo(t * getDuration()); }
    // One call may cross several steps. In the example above, time 1.0 completes the first delay,
    // fires the call-back whose end is also 1, then starts the second delay and advances it to 0.
    void advanceTo(double time) override {
        StopWatch watch(target_);
        while (current_ < steps_.size()) {
            auto& [step, start] = steps_[current_];
            if (!currentStarted_) {
                // Started when reached, not up front, so a step reads the node's state as the
                // previous steps left it.
                step->startWithTarget(target_);
                currentStarted_ = true;
            }
            double end = start + step->getDuration();
            bool isLast = current_ + 1 == steps_.size();
            // The last step may be extrapolated by an easing wrapper; others end exactly.
            if (time < end || (isLast && time > end)) {
                step->advanceTo(time - start);
                return;
            }
            step->advanceTo(step->getDuration());
            if (watch.stopped()) return;
            ++current_;
            currentStarted_ = false;
        }
    }

private:
    struct Step {
        ActionPtr action;
        double start;
    };
    std::vector<Step, ActionAllocator<Step>> steps_;
    std::size_t current_ = 0;
    bool currentStarted_ = false;
};

// Runs its parts side by side and lasts as long as the longest of them.
class SpawnAction : public Action {
public:
    // The flags are sized from parts_, since parts has been moved from by then; this relies on
    // parts_ being declared before finished_.
    explicit SpawnAction(std::vector<ActionPtr> parts)
        : Action(longestDuration(parts)), parts_(std::move(parts)), finished_(parts_.size(), false) {}
    void onStart() override {
        std::fill(finished_.begin(), finished_.end(), false);
        StopWatch watch(target_);
        for (auto& part : parts_) {
            part->startWithTarget(target_);
            if (watch.stopped()) return;
        }
    }
    void update(double t) override { advanceTo(t * getDuration()); }
    void advanceTo(double time) override {
        StopWatch watch(target_);
        for (std::size_t i = 0; i < parts_.size(); ++i) {
            if (finished_[i]) continue;
            double duration = parts_[i]->getDuration();
            // A part shorter than the whole is completed once at its own end and then skipped.
            // With parts of 1 and 2 seconds, time 1.5 gives the first 1 and flags it, and gives
            // the second 1.5. The longest parts are not flagged, so time beyond the end, as from
            // an easing wrapper, still reaches them.
            if (time >= duration && getDuration() > duration) {
                parts_[i]->advanceTo(duration);
                finished_[i] = true;
            } else {
                parts_[i]->advanceTo(time);
            }
            if (watch.stopped()) return;
        }
    }

private:
    std::vector<ActionPtr> parts_;
    std::vector<bool> finished_;
};

// Counts passes as integers and keeps time in double, so 4294967294 passes behave
// as endless; time only moves forward, so a pass boundary is one comparison.
class RepeatAction : public Action {
public:
    // A count of 0 is raised to 1, so the inner action runs at least once.
    RepeatAction(ActionPtr inner, std::uint64_t times, double duration)
        : Action(duration), inner_(std::move(inner)), times_(std::max<std::uint64_t>(times, 1)) {}
    void onStart() override {
        pass_ = 0;
        passStart_ = 0;
        inner_->startWithTarget(target_);
    }
    void update(double t) override { advanceTo(t * getDuration()); }
    void advanceTo(double time) override {
        double innerDuration = inner_->getDuration();
        // With no length, every pass boundary would lie at time 0, so such passes are counted
        // instead of timed.
        if (innerDuration <= 0) {
            runInstantPasses();
            return;
        }
        // The last pass stays out of this loop and takes whatever time is left. With an inner
        // length of 0.5 and 3 passes, time 1.2 completes two passes, sets passStart_ to 1.0 and
        // advances the third to 0.2.
        if (time >= passStart_ + innerDuration && pass_ + 1 < times_) {
            StopWatch watch(target_);
            do {
                inner_->advanceTo(innerDuration);
                if (watch.stopped()) return;
                ++pass_;
                // Multiplied out from the pass count rather than summed, so rounding errors do not
                // pile up over many passes.
                passStart_ = static_cast<double>(pass_) * innerDuration;
                inner_->startWithTarget(target_);
                if (watch.stopped()) return;
            } while (time >= passStart_ + innerDuration && pass_ + 1 < times_);
        }
        inner_->advanceTo(time - passStart_);
    }

private:
    void runInstantPasses() {
        StopWatch watch(target_);
        // The cap lets an endless repeat of an instant action return instead of looping inside one
        // call.
        std::uint64_t passes = std::min<std::uint64_t>(times_, kMaxInstantPasses);
        for (; pass_ < passes; ++pass_) {
            // onStart has already started pass 0.
            if (pass_ > 0) inner_->startWithTarget(target_);
            inner_->advanceTo(0);
            if (watch.stopped()) return;
        }
    }

    static constexpr std::uint64_t kMaxInstantPasses = 10000;
    ActionPtr inner_;
    std::uint64_t times_;
    std::uint64_t pass_ = 0;
    double passStart_ = 0;
};

}  // namespace

ActionPtr sequence(std::vector<ActionPtr> steps) {
    // Null steps are dropped here because the constructor dereferences each one.
    steps.erase(std::remove(steps.begin(), steps.end(), nullptr), steps.end());
    return makeAction<SequenceAction>(std::move(steps));
}

ActionPtr spawn(std::vector<ActionPtr> parts) {
    parts.erase(std::remove(parts.begin(), parts.end(), nullptr), parts.end());
    return makeAction<SpawnAction>(std::move(parts));
}

ActionPtr repeat(ActionPtr action, std::uint32_t times) {
    // Computed before the action is moved away, with the same minimum of one pass as the
    // constructor.
    double duration = action->getDuration() * static_cast<double>(std::max<std::uint32_t>(times, 1));
    return makeAction<RepeatAction>(std::move(action), times, duration);
}

ActionPtr repeatForever(ActionPtr action) {
    return makeAction<RepeatAction>(std::move(action), UINT64_MAX, Action::kForever);
}

}  // namespace engine::actions
