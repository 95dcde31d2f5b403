#include "engine/actions/ActionStepper.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/nodes/NodeInternals.h"

namespace engine {

ActionStepper& ActionStepper::instance() {
    static ActionStepper stepper;
    return stepper;
}

void ActionStepper::add(Node* node, const ActionPtr& action) {
    auto& internals = node->internals();
    action->startWithTarget(node);
    action->firstTick = ticking_ ? tickIndex_ + 1 : tickIndex_;
    internals.actions.push_back(action);
    if (!internals.inActionRegistry) {
        internals.inActionRegistry = true;
        nodes_.push_back(node->shared());
    }
}

void ActionStepper::stopAll(Node* node) {
    auto& internals = node->internals();
    ++internals.actionGeneration;
    for (auto& action : internals.actions) action->markStopped();
    // Mid-step the list is compacted after the step; elsewhere at once.
    if (!internals.steppingActions) internals.actions.clear();
}

void ActionStepper::stop(Node* node, Action* action) {
    auto& internals = node->internals();
    for (auto& entry : internals.actions) {
        if (entry.get() != action) continue;
        ++internals.actionGeneration;
        entry->markStopped();
    }
    if (!internals.steppingActions)
        std::erase_if(internals.actions, [](const ActionPtr& entry) { return entry->isFinished(); });
}

void ActionStepper::stepNode(Node& node, double dt) {
    auto& internals = node.internals();
    auto& list = internals.actions;
    internals.steppingActions = true;
    // Actions started by call-backs during this tick join at the next tick; the
    // list may grow under us, and each entry keeps its action alive.
    for (std::size_t i = 0; i < list.size(); ++i) {
        Action* action = list[i].get();
        if (!action->isFinished() && action->firstTick <= tickIndex_) action->step(dt);
    }
    internals.steppingActions = false;
    std::erase_if(list, [](const ActionPtr& entry) { return entry->isFinished(); });
}

void ActionStepper::tick(double dt) {
    ticking_ = true;
    std::size_t count = nodes_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // nodes_ may grow (never shrink) during the loop; the entry keeps the node alive.
        Node* node = nodes_[i].get();
        if (node->isRunning() && !node->internals().actions.empty()) stepNode(*node, dt);
    }
    ticking_ = false;
    ++tickIndex_;
    std::erase_if(nodes_, [](const NodePtr& node) {
        auto& internals = node->internals();
        if (!internals.actions.empty()) return false;
        internals.inActionRegistry = false;
        return true;
    });
}

void ActionStepper::clear() {
    for (auto& node : nodes_) {
        node->internals().actions.clear();
        node->internals().inActionRegistry = false;
    }
    nodes_.clear();
}

}  // namespace engine
