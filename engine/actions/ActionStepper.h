#pragma once
// Steps every running action once per tick. Nodes are stepped in the order in
// which they got their first running action; a node's actions in the order they
// were started. Holds each node with actions alive until its actions end.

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
    std::size_t nodeCount() const { return nodes_.size(); }

private:
    void stepNode(Node& node, double dt);
    std::vector<NodePtr> nodes_;
    bool ticking_ = false;
    // Counts ticks; between ticks it names the next one to run.
    std::uint64_t tickIndex_ = 0;
};

}  // namespace engine
