#pragma once
// Keyed timers and per-tick updates of nodes. A timer counts only while its node
// is in the running scene, fires at most once per tick, and starts counting in
// the tick after it was scheduled.

#include <cstdint>
#include <string>
#include <vector>
#include <functional>

#include "engine/nodes/Node.h"

namespace engine {

class TimerWheel {
public:
    static TimerWheel& instance();

    void schedule(Node* node, const std::string& key, double interval, bool once,
                  std::function<void(float)> callback);
    void cancel(Node* node, const std::string& key);
    void cancelAll(Node* node);
    void setUpdate(Node* node, bool enabled);
    void tick(double dt);
    void clear();
    // Nodes with timers or an update still tracked.
    std::size_t trackedNodeCount() const { return nodes_.size(); }

private:
    void stepNode(Node& node, double dt);
    void track(Node* node);
    std::vector<NodePtr> nodes_;
    bool ticking_ = false;
    std::uint64_t tickIndex_ = 0;
};

}  // namespace engine
