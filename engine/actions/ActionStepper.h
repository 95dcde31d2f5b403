#pragma once
// Steps every running action once per tick, in the order the actions were
// started (so a node's actions run in their start order). The running list is
// flat and in start order, so a tick walks memory mostly front to back. Holds each
// node with actions alive until its actions end.

#include <cstdint>
#include <vector>

#include "engine/nodes/Node.h"

namespace engine {

class ActionStepper {
public:
    static ActionStepper& instance();

    void add(Node* node, const ActionPtr& action);
    void stopAll(Node* node);
    void stop(Node* node, Action* action);
    // Advances actions of running nodes; actions started during this call wait for the next.
    void tick(double dt);
    // Forgets every action (a fresh run in tests).
    void clear();
    std::size_t runningCount() const { return running_.size(); }
    // Nodes kept alive for their actions.
    std::size_t trackedNodeCount() const { return nodes_.size(); }

private:
    struct Running {
        ActionPtr action;
        Node* node;
    };
    void compact();

    std::vector<Running> running_;
    // Nodes with actions, kept alive while any of their actions may still step.
    std::vector<NodePtr> nodes_;
    bool ticking_ = false;
    bool anyFinished_ = false;
    // Counts ticks; between ticks it names the next one to run.
    std::uint64_t tickIndex_ = 0;
};

}  // namespace engine
