#pragma once
// What the action stepper, the timer wheel and the input dispatcher keep on each
// node. Engine internals: game code never touches it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Action;

struct Timer {
    std::string key;
    double interval = 0;
    double elapsed = 0;
    bool once = false;
    bool cancelled = false;
    std::uint64_t firstTick = 0;
    std::function<void(float)> callback;
};

struct NodeBookkeeping {
    // The node's actions in the order they were started; finished entries are
    // compacted away between ticks.
    std::vector<std::shared_ptr<Action>> actions;
    bool inActionRegistry = false;

    std::vector<Timer> timers;
    bool steppingTimers = false;
    bool inTimerRegistry = false;
    bool updateScheduled = false;

    int listenerCount = 0;
};

}  // namespace engine
