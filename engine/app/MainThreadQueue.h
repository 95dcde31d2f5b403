#pragma once
// The door in from other threads: tasks posted from any thread run on the main
// thread at the start of the next frame, paused or not.

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
public:
    void post(std::function<void()> task);
    // Runs every task posted before the call, in order. Tasks posted while
    // draining run at the next drain.
    void drain();
    bool empty() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace engine
