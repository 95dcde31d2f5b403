#pragma once
// Per-node bookkeeping shared by the action stepper, the timer wheel and the
// input dispatcher. Not for game code.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/nodes/Node.h"

namespace engine {

struct Timer {
    std::string key;
    double interval = 0;
    double elapsed = 0;
    bool once = false;
    bool cancelled = false;
    std::uint64_t firstTick = 0;
    std::function<void(float)> callback;
};

struct Node::Internals {
    // Actions in the order they were started; stopped or finished entries are
    // compacted away after the node's step (never in the middle of it).
    std::vector<ActionPtr> actions;
    bool steppingActions = false;
    // Bumped whenever actions are stopped, so a composite action running a
    // call-back can tell that its own runner was stopped under it.
    std::uint64_t actionGeneration = 0;
    bool inActionRegistry = false;

    std::vector<Timer> timers;
    bool steppingTimers = false;
    bool inTimerRegistry = false;
    bool updateScheduled = false;

    int listenerCount = 0;
};

}  // namespace engine
