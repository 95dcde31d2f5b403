/*
 * Runs node actions from one flat list. Starting an action puts it both in its node's own list and
 * in the flat one; stopping takes it off the node's list and marks it, and the flat list lets go
 * of it when the tick ends. The flat list points at nodes by raw pointer, so a second list of
 * shared references keeps those nodes alive.
 */
#include "engine/actions/ActionStepper.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/nodes/NodeInternals.h"

namespace engine {

namespace {
constexpr std::size_t kLookAhead = 6;
}

ActionStepper& ActionStepper::instance() {
    static ActionStepper stepper;
    return stepper;
}

void ActionStepper::add(Node* node, const ActionPtr& action) {
    auto& internals = node->internals();
    action->startWithTarget(node);
    // In tick 7 a new action gets 8 and is passed over by the loop still running; between ticks it
    // gets 7, the tick about to run.
    action->firstTick = ticking_ ? tickIndex_ + 1 : tickIndex_;
    internals.actions.push_back(action);
    running_.push_back({action, node});
    if (!internals.inActionRegistry) {
        internals.inActionRegistry = true;
        nodes_.push_back(node->shared());
    }
}

void ActionStepper::stopAll(Node* node) {
    // Bumped even when the list is empty, so a composite in the middle of an update on this node
    // still notices.
    node->bumpActionGeneration();
    auto& actions = node->internals().actions;
    if (actions.empty()) return;
    for (auto& action : actions) action->markStopped();
    // The running list still holds the actions: none is freed in the middle of a step.
    actions.clear();
    anyFinished_ = true;
}

void ActionStepper::stop(Node* node, Action* action) {
    auto& actions = node->internals().actions;
    for (auto& entry : actions) {
        if (entry.get() != action) continue;
        node->bumpActionGeneration();
        entry->markStopped();
        anyFinished_ = true;
    }
    // The flat list still shares ownership, so an action may stop itself from its own call-back.
    std::erase_if(actions, [](const ActionPtr& entry) { return entry->isFinished(); });
}

void ActionStepper::tick(double dt) {
    ticking_ = true;
    // Index loop: call-backs may start actions, which join at the end and wait for the next tick.
    for (std::size_t i = 0; i < running_.size(); ++i) {
        // Start fetching a few entries ahead: stepping is bound by memory, not arithmetic.
        if (i + kLookAhead < running_.size()) {
            __builtin_prefetch(running_[i + kLookAhead].action.get());
            __builtin_prefetch(running_[i + kLookAhead].node);
        }
        // Keep the pointer, not a reference to the entry: a call-back that starts an action can
        // reallocate running_.
        Action* action = running_[i].action.get();
        if (action->isFinished() || action->firstTick > tickIndex_) continue;
        // Actions of a node that is not running stay listed but get no time, so they carry on
        // later from where they were.
        if (!running_[i].node->isRunning()) continue;
        action->step(dt);
        if (action->isFinished()) anyFinished_ = true;
    }
    ticking_ = false;
    ++tickIndex_;
    if (anyFinished_) compact();
}

void ActionStepper::compact() {
    anyFinished_ = false;
    auto finished = [](const ActionPtr& action) { return action->isFinished(); };
    // Entries go before nodes_ releases its references, because they hold raw node pointers.
    // Erasing keeps the start order.
    std::erase_if(running_, [&](const Running& entry) { return finished(entry.action); });
    std::erase_if(nodes_, [&](const NodePtr& node) {
        auto& internals = node->internals();
        std::erase_if(internals.actions, finished);
        if (!internals.actions.empty()) return false;
        // Without this reset, the next add for the node would not take a new reference to it.
        internals.inActionRegistry = false;
        return true;
    });
}

void ActionStepper::clear() {
    running_.clear();
    for (auto& node : nodes_) {
        node->internals().actions.clear();
        node->internals().inActionRegistry = false;
    }
    nodes_.clear();
    anyFinished_ = false;
}

}  // namespace engine
